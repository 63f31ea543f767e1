#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan + UBSan + libFuzzer) in build-fuzz/, makes their seed
# corpora, and runs every target for SECONDS seconds (default 60), JOBS at a time (default 2).
# Prints executions, coverage and crashes per target; exits 1 when any target found a crash.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
# Warnings are the ordinary build's gate, not this one's (see sanitize.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELA_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-60}
shift || true
jobs=${JOBS:-2}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache} CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
bash "$root/scripts/install-deps.sh"
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELA_FUZZ=ON -DBUILD_TESTING=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DVELA_WERROR=OFF
fi
cmake --build "$build" -j "${VELA_JOBS:-2}" --target fuzz_all
corpus=$build/corpus
"$build/fuzz/vela-fuzz-seeds" "$corpus"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_results fuzz_vts fuzz_delimited fuzz_formula fuzz_streams fuzz_hex fuzz_profile
           fuzz_translation fuzz_tester)
fi
logs=$build/logs
rm -rf "$build/crashes"
mkdir -p "$logs" "$build/crashes"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
run() {
  local t=$1
  mkdir -p "$corpus/$t"
  "$build/fuzz/$t" -max_total_time="$seconds" ${RUNS:+-runs=$RUNS} -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$t-" "$corpus/$t" > "$logs/$t.log" 2>&1 || true
}
running=0
for t in "${targets[@]}"; do
  run "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n || true; running=$((running - 1)); fi
done
wait || true
status=0
printf '%-18s %12s %8s %8s  %s\n' target executions cov features crashes
for t in "${targets[@]}"; do
  log=$logs/$t.log
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
  [ -n "$execs" ] || execs=$(grep -oE '#[0-9]+' "$log" | tail -1 | tr -d '#' || true)
  cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+' || true)
  ft=$(grep -oE 'ft: [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+' || true)
  # Slow units are kept for a look but are no failure: a busy machine makes them too.
  crashes=$(ls "$build/crashes" 2>/dev/null | grep -cE "^$t-(crash|leak|timeout|oom)-" || true)
  printf '%-18s %12s %8s %8s  %s\n' "$t" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$crashes"
  if [ "$crashes" != "0" ] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:' "$log"; then
    status=1
    echo "  see $log"
  fi
done
exit $status
