#!/usr/bin/env bash
# Runs the benchmarks and prints every performance figure on one line:
#   name  measured  reference  ratio
# Each ratio is taken from two figures measured in the same process (or from
# a fixed goal), so a busy machine slows both sides alike.
# Usage: bench/ratios.sh [build folder] (default: build). Needs jq.
# Quote the machine's load (printed first) with the figures.
set -euo pipefail

build=${1:-build}
bench="$build/bench"
command -v jq >/dev/null || { echo "jq not found (package jq)" >&2; exit 1; }
cores=$(nproc)
# Repeated runs, the median taken: one slow iteration does not decide a figure.
repetitions=${LUMETRA_BENCH_REPETITIONS:-5}

# One figure a line: name, binary, measured, reference. A side is a benchmark
# name (its real time in ms), NAME:COUNTER (a counter it reports), or =NUMBER
# (a fixed goal); "/cores" divides it by the number of cores.
FIGURES=(
  "decode_vs_libjpeg           bench_jpeg_decode  BM_DecodeRailFrame                    BM_DecodeRailFrameLibjpeg"
  "far_jump_vs_decode_floor    bench_view         BM_GoToImageFarThreaded               BM_DecodeVisibleFramesOneCore/cores"
  "far_jump_vs_measured_floor  bench_view         BM_GoToImageFarThreaded               BM_DecodeVisibleFramesAllCores"
  "repaint_vs_blit_floor       bench_view         BM_RenderSixChannels                  BM_BlitFloor"
  "channel_open_vs_index_read  bench_bigfile      BM_LibraryOpen50k                     BM_ReadIndexOnce50k"
  "first_km_search_vs_open     bench_bigfile      BM_FirstKilometreSearch50k            BM_CFileReaderOpen50k"
  "memory_MB_after_1000_frames bench_view_memory  BM_ScrollMemorySixChannels/1:VmRSS_MB =150"
  "memory_MB_1000_frames_no_threads bench_view_memory BM_ScrollMemorySixChannels/0:VmRSS_MB =150"
  "task_list_3000_vs_100ms     bench_store        BM_GetTasks3000                       =100"
  "fault_recount_10000_vs_20ms bench_fault_list   BM_FaultListRecount10000              =20"
  "fault_refill_10000_vs_20ms  bench_fault_list   BM_FaultListRefill10000               =20"
  "fault_state_10000_vs_200ms  bench_fault_list   BM_FaultListStateOfAll10000           =200"
  "image_report_100_vs_decode  bench_report       BM_ImageReport100Pictures             BM_DecodeReportPictures100"
  "review_report_2000_vs_500ms bench_report       BM_ReviewReport2000Rows               =500"
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The benchmark names a side reads (without counter or divisor).
benchmark_of() {
  local side=${1%/cores}
  [[ $side == =* ]] && return 0
  echo "${side%%:*}"
}

# Runs the two sides of figure $1 (name, binary, measured, reference) in one
# process of their binary, so that they share the moment and, for memory, no
# other benchmark's residue is counted.
run_figure() {
  local name=$1 binary=$2 names=() side benchmark filter reps=$repetitions
  for side in "$3" "$4"; do
    benchmark=$(benchmark_of "$side")
    [[ -n $benchmark ]] && names+=("^$benchmark(/|\$)")
  done
  filter=$(IFS='|'; echo "${names[*]}")
  # A memory figure is a single scroll in a fresh process.
  [[ $binary == bench_view_memory ]] && reps=1
  QT_QPA_PLATFORM=offscreen "$bench/$binary" --benchmark_filter="$filter" \
    --benchmark_repetitions="$reps" --benchmark_format=json >"$work/$name.json" 2>"$work/$name.log" \
    || { echo "$binary failed:" >&2; cat "$work/$name.log" >&2; exit 1; }
}

# The value of one side from its figure's results.
value_of() {
  local results=$1 side=$2 divisor=1
  if [[ $side == */cores ]]; then
    divisor=$cores
    side=${side%/cores}
  fi
  if [[ $side == =* ]]; then
    echo "${side#=} $divisor" | awk '{printf "%.3f", $1 / $2}'
    return
  fi
  local benchmark=${side%%:*} counter=""
  [[ $side == *:* ]] && counter=${side#*:}
  jq -r --arg name "$benchmark" --arg counter "$counter" --argjson divisor "$divisor" '
    def ms: if .time_unit == "us" then .real_time / 1000
            elif .time_unit == "ns" then .real_time / 1000000
            elif .time_unit == "s" then .real_time * 1000 else .real_time end;
    [.benchmarks[] | select(.run_name == $name or (.run_name | startswith($name + "/")))] as $runs
    | ([$runs[] | select(.aggregate_name == "median")] | if length > 0 then . else $runs end) | .[0]
    | (if $counter == "" then ms else .[$counter] end) / $divisor
    | . * 1000 | round / 1000' "$work/$results.json"
}

echo "load: $(uptime | sed 's/.*load average/load average/'), $cores cores"
printf '%-32s %10s %10s %7s\n' name measured reference ratio
for figure in "${FIGURES[@]}"; do
  read -r name binary measured reference <<<"$figure"
  run_figure "$name" "$binary" "$measured" "$reference"
  m=$(value_of "$name" "$measured")
  r=$(value_of "$name" "$reference")
  printf '%-32s %10s %10s %7s\n' "$name" "$m" "$r" "$(echo "$m $r" | awk '{printf "%.2f", $1 / $2}')"
done

# The file tools measure their own pairs in one process and print them as
# "name measured reference ratio" after a line saying what they ran on.
QT_QPA_PLATFORM=offscreen "$bench/bench_task_tools" 2>"$work/task_tools.log" \
  | awk 'NF == 4 && $4 ~ /^[0-9.]+$/ { printf "%-32s %10s %10s %7s\n", $1, $2, $3, $4 }'
