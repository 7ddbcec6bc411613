#!/usr/bin/env bash
# StartupMount of a 200 MB archive against cp of the same file into the same folder, side by side
# in one run (bench/engine/startupmount_bench.cpp). Goal: ratio <= 1.15.
#
#   bench/engine/mount_vs_cp.sh [build folder] [benchmark options...]
#
# The archive and the game folders are made under $QMK_BENCH_DIR (default: the system's temporary
# folder); put it on the file system you want to measure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
shift || true

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target QmkEngine startupmount_bench >/dev/null

QMK_RUNDIR="$build/RunDir" "$build/bench/startupmount_bench" --benchmark_counters_tabular=true "$@"
