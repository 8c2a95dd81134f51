#!/usr/bin/env bash
# Builds the fuzz targets of the file readers with clang in build-fuzz/ and
# runs each for a short while (FUZZ_SECONDS, default 20). A crash, a leak or
# a broken invariant fails the script and leaves the input in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH="${FUZZ_SECONDS:-20}"
BUILD_DIR=build-fuzz
TARGETS=(demo_reader_fuzz highscore_reader_fuzz gfx_reader_fuzz options_reader_fuzz)

cmake -S . -B "$BUILD_DIR" -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOMBRIN_FUZZ=ON -DOMBRIN_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target "${TARGETS[@]}"

# Seeds: a small valid file of each kind, so the runs start past the magic
# and the count words.
seeds="$BUILD_DIR/fuzz-seeds"
for t in "${TARGETS[@]}"; do mkdir -p "$seeds/$t"; done
printf '\x52\x50\x4c\x30\x01\x00\x00\x00\x03\x00\x00\x00\x01\x00\x5e\x21\x60\x00\x0c' \
  >"$seeds/demo_reader_fuzz/three_zero_states"
{ printf '\x0a\x00\x00\x00'; head -c 200 /dev/zero; } >"$seeds/highscore_reader_fuzz/ten_blank_entries"
# One 2 x 1 texture, 29 sets, the first with one frame on it.
{ printf 'TILE\x01\x00\x00\x00\x02\x00\x00\x00\x01\x00\x00\x00'; head -c 8 /dev/zero
  printf '\x1d\x00\x00\x00\x01\x00\x00\x00'; head -c 44 /dev/zero; head -c 112 /dev/zero
} >"$seeds/gfx_reader_fuzz/one_texture_one_frame"
# A 128 x 64 texture, a whole read-ahead block of pixels, then two 1 x 1
# ones and a frame on the last.
{ printf 'TILE\x03\x00\x00\x00\x80\x00\x00\x00\x40\x00\x00\x00'; head -c 32768 /dev/zero
  printf '\x01\x00\x00\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x01\x00\x00\x00\x80\x80\x80\x80'
  printf '\x1d\x00\x00\x00\x01\x00\x00\x00\x02\x00\x00\x00'; head -c 40 /dev/zero; head -c 112 /dev/zero
} >"$seeds/gfx_reader_fuzz/three_textures_across_a_block"
# The default settings with their check value.
printf '\x01\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'\
'\x01\x00\x00\x00\x01\x00\x00\x00\x04\x00\x00\x00\xe6\x9b\x5d\x7c' \
  >"$seeds/options_reader_fuzz/defaults"

# The graphics reader reads ahead in blocks of 32 KB: its inputs must be
# able to cross one.
max_len_of() {
  case "$1" in
    gfx_reader_fuzz) echo 100000 ;;
    *) echo 4096 ;;
  esac
}

export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
for t in "${TARGETS[@]}"; do
  corpus="$BUILD_DIR/fuzz-corpus/$t"
  mkdir -p "$corpus"
  echo "== fuzzing $t for ${SECONDS_EACH}s"
  if ! (cd "$BUILD_DIR" && "fuzz/$t" -max_total_time="$SECONDS_EACH" -max_len="$(max_len_of "$t")" \
        -print_final_stats=1 "fuzz-corpus/$t" "fuzz-seeds/$t"); then
    echo "!! $t failed; the input is in $BUILD_DIR/"
    status=1
  fi
done
exit $status
