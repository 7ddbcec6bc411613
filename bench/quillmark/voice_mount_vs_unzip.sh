#!/usr/bin/env bash
# Voice-pack mount of a 300 MB ".sou" against "unzip -q" plus "cp -r" of the same folders, side by
# side in one run (bench/quillmark/voice_mount_bench.cpp). Goal: ratio <= 1.3.
#
#   bench/quillmark/voice_mount_vs_unzip.sh [build folder] [benchmark options...]
#
# The pack and the game folders are made under $QMK_BENCH_DIR (default: the system's temporary
# folder); put it on the file system you want to measure. It needs about 1.2 GB free there.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
shift || true

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target voice_mount_bench >/dev/null
"$build/bench/voice_mount_bench" --benchmark_counters_tabular=true "$@"
