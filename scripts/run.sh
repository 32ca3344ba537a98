#!/usr/bin/env bash
# Installs what is missing, builds the app and the station, and runs the app against an embedded development station
# with the options given (README: Running the app).
set -euo pipefail
# A relative --tour names a file of the caller's folder, not of the checkout this script moves to.
args=()
while [ $# -gt 0 ]; do
  if [ $# -gt 1 ]; then
    case "$1" in
      --tour)
        tour=$2
        if [ -n "$tour" ] && [ "${tour#/}" = "$tour" ]; then tour="$PWD/$tour"; fi
        args+=("$1" "$tour"); shift 2; continue ;;
      --home|--station|--seed|--screen|--language|--skin|--shots|--resources)
        args+=("$1" "$2"); shift 2; continue ;;
    esac
  fi
  args+=("$1")
  shift
done
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD_DIR=${BUILD_DIR:-build/release}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAPP_BUILD_TESTS=OFF -DAPP_DEVELOPMENT_SCREENS=ON >/dev/null
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" --target app station_main
# The station's markets keep Beijing time and the app is a phone in China: both run on that clock unless the caller
# chose a zone, so the markets open and close at their own hours wherever the machine stands.
export TZ="${TZ:-Asia/Shanghai}"
exec "$BUILD_DIR/app/broker-app" --resources "$PWD/resources" ${args[@]+"${args[@]}"}
