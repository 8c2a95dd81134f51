#!/usr/bin/env bash
# Records the golden replays again from the current simulation and says
# which files it wrote. Run it only when a change to the game is meant to
# alter its replays; commit the renewed files with that change.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${1:-build}"
cmake --build "$BUILD_DIR" -j"$(nproc)" --target replay_checks >/dev/null
(cd "$BUILD_DIR/tests" && SDL_AUDIODRIVER=dummy OMBRIN_RENEW_GOLDEN=1 \
  ./replay_checks --gtest_filter='Recordings/GoldenReplay.*' --gtest_brief=1) | grep '^renewed' 
echo "The golden recordings under tests/golden/ were renewed: review and commit them."
