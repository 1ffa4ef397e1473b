#!/bin/sh
# Prints the file tools' speed ratios, one a line: "name measured reference ratio".
#   task_continuity_2core  continuity frames/s on two threads / one-core decode frames/s (goal >= 1.7)
#   task_check_header      verification header pass frames/s / 20,000 (goal >= 1)
#   task_split_vs_cp       split seconds / cp + sync seconds of the same bytes (goal <= 1.3)
# Usage: bench/tasks-ratios.sh [BUILD_DIR] [FRAMES]   (defaults: build, 600)
set -e
build=${1:-build}
exec "$build/bench/bench_task_tools" ${2:-600}
