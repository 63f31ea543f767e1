#!/usr/bin/env bash
# Retakes the screenshots of the operator's manual (sys/help/velasoft/img) from the program's
# own windows, in UK English, against the virtual instrument. Run after a window changes; the
# next build compiles them into the help.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELA_BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh" --target vela-shots vela_run_tree vela_analysis_templates
QT_QPA_PLATFORM=offscreen "$build/app/vela-shots" --out "$root/sys/help/velasoft/img" --language UK_English
