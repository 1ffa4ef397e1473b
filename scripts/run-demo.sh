#!/usr/bin/env bash
# Starts the program as `make run` does. When the program directory's base
# database holds no task, a small simulated run (six channels, 120 frames,
# with defects) is written once into the build folder, imported and opened,
# so the first look shows pictures with their defects outlined. A base
# database that already has tasks is left alone.
#   usage: scripts/run-demo.sh [BUILD_DIR]     (LUMETRA_HOME: program directory)
set -euo pipefail

build_dir=$(cd "${1:-build}" && pwd)
home=${LUMETRA_HOME:-$build_dir}
run_dir=$build_dir/demo-run
cd "$build_dir"

# A base database that cannot be read is the program's to report.
tasks=$(./lumetra-admin tasks "$home" 2>/dev/null | sed -n 's/^tasks: //p') || tasks=""
if [ "$tasks" != "0" ]; then
  exec ./lumetra
fi

# Written under another name and renamed when complete, so an interrupted
# run is never imported. Frames of 1024 x 1000 put three channels side by
# side on the first screen, and seed 2 has defects in their first frames.
if [ ! -d "$run_dir" ]; then
  rm -rf "$run_dir.partial"
  if ! ./lumetra-simulate --out "$run_dir.partial" --db "$home/db/basedata.mdb" --channels 6 --frames 120 \
    --width 1024 --height 1000 --seed 2; then
    exec ./lumetra
  fi
  mv "$run_dir.partial" "$run_dir"
fi
# A run that cannot be written or imported (the reason is on stderr) still
# leaves the program to start, empty.
if task_id=$(./lumetra-admin import "$run_dir" --db "$home/db/basedata.mdb"); then
  exec ./lumetra --task "$task_id"
fi
exec ./lumetra
