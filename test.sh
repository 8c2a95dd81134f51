#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build (unit and end-to-end
# tests, the latter in a real window under Xvfb), then the unit tests and a
# short game again under AddressSanitizer and UBSan, the replay checks in a
# clang build, and the file readers under libFuzzer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh build -DOMBRIN_TESTS=ON -DOMBRIN_WERROR=ON -DOMBRIN_BENCH=ON
scripts/setup.sh build-asan -DOMBRIN_TESTS=ON -DOMBRIN_WERROR=ON -DOMBRIN_SANITIZE=ON

export SDL_AUDIODRIVER=dummy
export UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"

status=0
echo "== unit tests"
ctest --test-dir build --output-on-failure -j"$(nproc)" -LE e2e || status=1
# The end-to-end tests drive real windows in real time: a few at once, so
# none of them is starved of CPU.
echo "== end-to-end tests under Xvfb"
xvfb-run -a -s '-screen 0 1280x1024x24' \
  ctest --test-dir build --output-on-failure -j4 -L e2e || status=1
echo "== unit tests under AddressSanitizer + UBSan"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -LE e2e || status=1
echo "== the whole game under AddressSanitizer + UBSan: menu, a game, pause, quit"
xvfb-run -a -s '-screen 0 1280x1024x24' scripts/asan_game_run.sh build-asan || status=1
echo "== replay checks built by clang: the recordings must play the same"
cmake -S . -B build-clang -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DOMBRIN_TESTS=ON -DOMBRIN_WERROR=ON >/dev/null
cmake --build build-clang -j"$(nproc)" --target replay_checks >/dev/null
ctest --test-dir build-clang --output-on-failure -j"$(nproc)" -L replay || status=1
echo "== file readers under libFuzzer, briefly"
FUZZ_SECONDS="${FUZZ_SECONDS:-10}" scripts/fuzz_briefly.sh || status=1
exit $status
