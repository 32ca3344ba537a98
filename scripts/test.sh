#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test.
# --fast: a developer's quicker loop, the same Debug build without the sanitizers (in build/fast); what it passes still
# has to pass the sanitizer run. Other arguments go to ctest.
# APP_TEST_UNDER_LOAD=1: stress-ng keeps every core busy while the tests run (installed only then), to show the suite
# holds on a loaded machine.
set -euo pipefail
FAST=0
if [ "${1:-}" = --fast ]; then
  FAST=1
  shift
fi
cd "$(dirname "$0")/.."
ROOT=$PWD
LOAD_PACKAGES=()
if [ "${APP_TEST_UNDER_LOAD:-0}" = 1 ]; then LOAD_PACKAGES=(stress-ng); fi
bash scripts/deps.sh "${LOAD_PACKAGES[@]}"
# Format, include direction and image sources: seconds, so a slip shows before the build.
bash scripts/gates.sh
if [ "$FAST" = 1 ]; then
  BUILD_DIR=${BUILD_DIR:-build/fast}
  # Shared libraries, as in the sanitizer build: a change relinks the library it is in, not every test.
  BUILD_OPTIONS=(-DAPP_SANITIZE=OFF -DBUILD_SHARED_LIBS=ON -DAPP_BUILD_BENCH=OFF)
else
  BUILD_DIR=${BUILD_DIR:-build/test}
  # CI's build: a warning in our own code fails it.
  BUILD_OPTIONS=(-DAPP_SANITIZE=ON -DAPP_BUILD_BENCH=ON -DAPP_WERROR=ON)
fi
# Relative paths in the compiler cache let other checkouts (and CI's fresh clone) reuse it.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# The tests' precompiled headers are cached only when the cache may take a header that was just made and leave out the
# macros and times it cannot see in one.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
JOBS=${JOBS:-$(nproc)}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${BUILD_OPTIONS[@]}" -DAPP_BUILD_TESTS=ON \
  -DAPP_DEVELOPMENT_SCREENS=ON >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$BUILD_DIR"
if [ "${APP_TEST_UNDER_LOAD:-0}" = 1 ]; then
  stress-ng --cpu "$(nproc)" --timeout 90m --quiet &
  STRESS_PID=$!
  trap 'kill "$STRESS_PID" 2>/dev/null || true' EXIT
fi
ctest --output-on-failure -j "$JOBS" "$@"
# CI: each benchmark once with the shortest time (a smoke run; figures come from scripts/bench.sh), so that a
# benchmark that fails or crashes fails the run.
if [ "${APP_BENCH_SMOKE:-0}" = 1 ]; then
  for b in bench/bench_*; do
    if [ -x "$b" ]; then
      echo "bench smoke: $b"
      # The web engine's own libraries keep blocks to the end, as in the tests.
      LSAN_OPTIONS="suppressions=$ROOT/platform/ui/backend/WebEngine.lsan.supp" "$b" --benchmark_min_time=0 >/dev/null
    fi
  done
fi
