/*
 * Generates random words a whole state at a time: GenerateAll rewrites the 624 words in place, and
 * the draws hand them out by index until they run out. Both seeding methods fill the state,
 * correct its parity through CertifyPeriod and put the index at the end, so the first draw after
 * seeding generates a fresh state instead of returning seed words. The order of the steps matters,
 * as each new word depends on earlier ones.
 */
#include "engine/core/sfmt.h"

namespace {

constexpr int kPos1 = 122;
constexpr int kSl1 = 18;
constexpr int kSl2 = 1;  // bytes
constexpr int kSr1 = 11;
constexpr int kSr2 = 1;  // bytes
constexpr u32 kMask[4] = {0xdfffffefu, 0xddfecb7fu, 0xbffaffffu, 0xbffffff6u};
constexpr u32 kParity[4] = {0x00000001u, 0x00000000u, 0x00000000u, 0x13c9e684u};

// The 128-bit words are four 32-bit words, least significant first.
void LeftShift128(u32 out[4], const u32 in[4], int bytes) {
  // Joined into two 64-bit halves so that bits can cross between words. The byte count must be 1
  // to 7, as 0 would shift by 64 below, which is undefined.
  const u64 th = (u64(in[3]) << 32) | in[2];
  const u64 tl = (u64(in[1]) << 32) | in[0];
  const int bits = bytes * 8;
  const u64 oh = (th << bits) | (tl >> (64 - bits));
  const u64 ol = tl << bits;
  out[0] = u32(ol);
  out[1] = u32(ol >> 32);
  out[2] = u32(oh);
  out[3] = u32(oh >> 32);
}

void RightShift128(u32 out[4], const u32 in[4], int bytes) {
  const u64 th = (u64(in[3]) << 32) | in[2];
  const u64 tl = (u64(in[1]) << 32) | in[0];
  const int bits = bytes * 8;
  const u64 oh = th >> bits;
  const u64 ol = (tl >> bits) | (th << (64 - bits));
  out[0] = u32(ol);
  out[1] = u32(ol >> 32);
  out[2] = u32(oh);
  out[3] = u32(oh >> 32);
}

// r = a ^ (a << 8 sl2) ^ ((b >> sr1) & mask) ^ (c >> 8 sr2) ^ (d << sl1).
// r may be a; it is written only after every input has been read.
void Recursion(u32* r, const u32* a, const u32* b, const u32* c, const u32* d) {
  u32 x[4];
  u32 y[4];
  LeftShift128(x, a, kSl2);
  RightShift128(y, c, kSr2);
  u32 out[4];
  for (int k = 0; k < 4; k++) {
    // The shifts by kSr1 and kSl1 stay within each 32-bit word, while x and y were shifted across
    // all 128 bits.
    out[k] = a[k] ^ x[k] ^ ((b[k] >> kSr1) & kMask[k]) ^ y[k] ^ (d[k] << kSl1);
  }
  for (int k = 0; k < 4; k++) r[k] = out[k];
}

u32 InitMix1(u32 x) { return (x ^ (x >> 27)) * 1664525u; }
u32 InitMix2(u32 x) { return (x ^ (x >> 27)) * 1566083941u; }

}  // namespace

Sfmt::Sfmt() : state(), index(kWords32), initialised(0), wordOrder(0) {
  for (int k = 0; k < 4; k++) parity[k] = kParity[k];
}

void Sfmt::GenerateAll() {
  const int n = kWords128;
  // The recursion also takes the two 128-bit words produced last; for the first step these are the
  // end of the previous state.
  const u32* r1 = &state[4 * (n - 2)];
  const u32* r2 = &state[4 * (n - 1)];
  int i = 0;
  // Split in two to avoid a modulo. Up to i = 33 the word 122 places ahead still holds its old
  // value; from i = 34 the position wraps to i - 34, which this pass has already rewritten.
  for (; i < n - kPos1; i++) {
    Recursion(&state[4 * i], &state[4 * i], &state[4 * (i + kPos1)], r1, r2);
    r1 = r2;
    r2 = &state[4 * i];
  }
  for (; i < n; i++) {
    Recursion(&state[4 * i], &state[4 * i], &state[4 * (i + kPos1 - n)], r1, r2);
    r1 = r2;
    r2 = &state[4 * i];
  }
}

void Sfmt::CertifyPeriod() {
  u32 inner = 0;
  for (int k = 0; k < 4; k++) inner ^= state[k] & parity[k];
  // Folds the 32 bits together by halves, leaving the parity of them all in bit 0.
  for (int shift = 16; shift > 0; shift >>= 1) inner ^= inner >> shift;
  if (inner & 1) return;
  // Odd parity is missing: flip the lowest bit the parity words allow.
  for (int k = 0; k < 4; k++) {
    u32 work = 1;
    for (int bit = 0; bit < 32; bit++) {
      if (work & parity[k]) {
        state[k] ^= work;
        return;
      }
      work <<= 1;
    }
  }
}

void Sfmt::Seed(u32 seed) {
  state[0] = seed;
  for (int i = 1; i < kWords32; i++) {
    // Adding i keeps a seed of 0 from filling the state with zeros: state[1] becomes 1.
    state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + u32(i);
  }
  index = kWords32;
  CertifyPeriod();
  wordOrder = 0;
  initialised = 1;
}

void Sfmt::SeedByArray(const u32* key, int length) {
  // A null key or a negative length counts as an empty key.
  if (length < 0 || key == nullptr) length = 0;
  const int size = kWords32;
  const int lag = 11;  // the reference's lag for a state of 623 words or more
  // For 624 words this is (624 - 11) / 2 = 306, so each step also changes the words 306 and 317
  // places ahead, modulo the size.
  const int mid = (size - lag) / 2;

  for (int i = 0; i < size; i++) state[i] = 0x8b8b8b8bu;
  // Enough steps to visit each state word and to use each key element, whichever needs more. Word
  // 0 is mixed before the loops, hence the decrement.
  int count = (length + 1 > size) ? length + 1 : size;

  u32 r = InitMix1(state[0] ^ state[mid] ^ state[size - 1]);
  state[mid] += r;
  r += u32(length);
  state[mid + lag] += r;
  state[0] = r;

  count--;
  int i = 1;
  int j = 0;
  for (; j < count && j < length; j++) {
    r = InitMix1(state[i] ^ state[(i + mid) % size] ^ state[(i + size - 1) % size]);
    state[(i + mid) % size] += r;
    r += key[j] + u32(i);
    state[(i + mid + lag) % size] += r;
    state[i] = r;
    i = (i + 1) % size;
  }
  // Once the key is used up, the remaining steps mix in the position alone.
  for (; j < count; j++) {
    r = InitMix1(state[i] ^ state[(i + mid) % size] ^ state[(i + size - 1) % size]);
    state[(i + mid) % size] += r;
    r += u32(i);
    state[(i + mid + lag) % size] += r;
    state[i] = r;
    i = (i + 1) % size;
  }
  // A last pass over the whole state with addition and exclusive-or swapping roles.
  for (j = 0; j < size; j++) {
    r = InitMix2(state[i] + state[(i + mid) % size] + state[(i + size - 1) % size]);
    state[(i + mid) % size] ^= r;
    r -= u32(i);
    state[(i + mid + lag) % size] ^= r;
    state[i] = r;
    i = (i + 1) % size;
  }

  index = kWords32;
  CertifyPeriod();
  wordOrder = 0;
  initialised = 1;
}

u32 Sfmt::NextU32() {
  if (index >= kWords32) {
    GenerateAll();
    index = 0;
  }
  return state[index++];
}

u64 Sfmt::NextU64() {
  if (index >= kWords32) {
    GenerateAll();
    index = 0;
  }
  // At index 5 this reads words 4 and 5 and moves on to 7. From 623 the index becomes 625, which
  // the >= tests accept.
  const int even = index & ~1;
  const u64 r = u64(state[even]) | (u64(state[even + 1]) << 32);
  index += 2;
  return r;
}
