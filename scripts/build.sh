#!/usr/bin/env bash
# Configures and builds everything into build/ (or $BUILD_DIR); with target
# names as arguments (e.g. torvo torvo-settings) only those and what they need.
#
# JOBS sets the parallel jobs (all cores by default), BUILD_TYPE the build type
# (Debug). With ccache installed, compiles go through it unless
# CCACHE_DISABLE=1 or CMAKE_CXX_COMPILER_LAUNCHER names another launcher.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
jobs=${JOBS:-$(nproc)}
launcher=${CMAKE_CXX_COMPILER_LAUNCHER:-}
if [ -z "$launcher" ] && [ -z "${CCACHE_DISABLE:-}" ] && command -v ccache >/dev/null 2>&1; then
  launcher=ccache
fi
if [ "$launcher" = ccache ]; then
  # Precompiled headers are cacheable only with these.
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}" \
  -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "$jobs" ${targets[@]+"${targets[@]}"}
