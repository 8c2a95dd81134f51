#!/usr/bin/env bash
# Sets up, builds, makes the data and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh build -DOMBRIN_TESTS=OFF
cd build
exec ./ombrin "$@"
