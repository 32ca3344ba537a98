#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the app need, and any package named as an argument.
# Quick and quiet when everything is already there.
set -euo pipefail

PACKAGES=(
  build-essential g++ cmake ninja-build ccache pkg-config lld
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsqlite3-dev libsqlitecpp-dev
  protobuf-compiler libprotobuf-dev
  zlib1g-dev libminizip-dev
  libcurl4-openssl-dev libssl-dev openssl
  libboost-dev libboost-system-dev
  nlohmann-json3-dev
  libplist-dev libxml2-dev
  libcairo2-dev libpango1.0-dev librsvg2-dev libgdk-pixbuf-2.0-dev
  # PDF pages in web views (the engine shows none): a maintained renderer beats our own.
  libpoppler-glib-dev
  fonts-noto-cjk fonts-dejavu-core fontconfig
  libsdl2-dev libicu-dev
  # The gates and the image renders (scripts/gates.sh, scripts/render-icons.sh).
  clang-format librsvg2-bin
  # Web views: WPE WebKit with the fdo backend's shared-memory frames; Mesa's EGL and software drivers let
  # the engine draw without a display or GPU (other packages bring them too; named so nothing relies on that).
  libwpewebkit-1.1-dev libwpebackend-fdo-1.0-dev libwayland-dev libegl-mesa0 libgl1-mesa-dri
  "$@"
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The property-list tests check ours against Python's own reader (any python3 on the path will do).
command -v python3 >/dev/null 2>&1 || missing+=(python3)

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "deps: done"
