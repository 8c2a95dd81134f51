#!/usr/bin/env bash
# Installs what is missing, then configures and builds into $1 (default build/).
# Extra arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(libsdl1.2-compat-dev libsdl-mixer1.2-dev libsdl-image1.2-dev libgl-dev
          libx11-dev xvfb xauth imagemagick libgtest-dev libgmock-dev libbenchmark-dev
          pkg-config cmake g++ xdotool x11-utils libpng-dev clang-14 libclang-rt-14-dev
          xmp openmpt123)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

BUILD_DIR="${1:-build}"
shift || true
cmake -S . -B "$BUILD_DIR" "$@" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
