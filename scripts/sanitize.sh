#!/usr/bin/env bash
# Sanitizer runs of the test suite.
#   bash scripts/sanitize.sh asan [ctest args...]   whole suite, AddressSanitizer + UBSan (build-asan/)
#   bash scripts/sanitize.sh tsan                   link and virtual-instrument tests, ThreadSanitizer
#                                                   (build-tsan/)
# Any sanitizer report fails the run. Suppressions for the system's libraries (never for our own
# code) are in tests/sanitizers/. Warnings are the ordinary build's gate (CI=1 makes them errors there);
# these builds do not repeat it, so their objects stay in the compiler cache between CI runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-asan}
shift || true
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache} CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
bash "$root/scripts/install-deps.sh"
supp=$root/tests/sanitizers
export QT_QPA_PLATFORM=offscreen
case "$kind" in
  asan)
    build=${VELA_ASAN_BUILD_DIR:-$root/build-asan}
    if [ ! -f "$build/build.ninja" ]; then
      cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVELA_SANITIZE=address,undefined -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DVELA_WERROR=OFF
    fi
    # Discovery runs each test program once at build time: it must not stop on a leak there.
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0
    export LSAN_OPTIONS=suppressions=$supp/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp
    cmake --build "$build" -j "${VELA_JOBS:-$(nproc)}"
    cd "$build"
    ctest --output-on-failure -j "$(nproc)" --timeout 600 "$@"
    ;;
  tsan)
    build=${VELA_TSAN_BUILD_DIR:-$root/build-tsan}
    if [ ! -f "$build/build.ninja" ]; then
      cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVELA_SANITIZE=thread -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DVELA_WERROR=OFF
    fi
    export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$supp/tsan.supp"
    tests=(link_tests sim_tests)
    cmake --build "$build" -j "${VELA_JOBS:-$(nproc)}" --target "${tests[@]}" vela-sim
    status=0
    for t in "${tests[@]}"; do
      bin=$(find "$build/tests" -type f -name "$t" -perm -u+x | head -1)
      echo "== $t"
      "$bin" --gtest_brief=1 "$@" || status=1
    done
    exit $status
    ;;
  *)
    echo "usage: sanitize.sh asan|tsan [args]" >&2
    exit 2
    ;;
esac
