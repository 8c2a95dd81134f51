#pragma once
#include "engine/core/pools.h"
#include "engine/core/types.h"

// SFMT19937, the SIMD-oriented Fast Mersenne Twister with its reference
// parameters, written as plain scalar code. Its output for a given seed
// equals the reference implementation's: demos replay a level by reseeding
// and feeding the recorded input, so not a single word may differ.
class Sfmt : public PoolObject {
 public:
  static constexpr int kWords128 = 156;  // 128-bit state words
  static constexpr int kWords32 = 624;

  // Does not seed: call Seed or SeedByArray before drawing.
  Sfmt();

  // init_gen_rand of the reference.
  void Seed(u32 seed);
  // init_by_array of the reference.
  void SeedByArray(const u32* key, int length);

  // gen_rand32: the next 32-bit output.
  u32 NextU32();
  // gen_rand64: the 32-bit words at the even position at or below the
  // index, low word first; the index moves on by two.
  u64 NextU64();

  bool IsInitialised() const { return initialised != 0; }

 private:
  void GenerateAll();
  void CertifyPeriod();

  u32 state[kWords32];
  i32 index;
  i32 initialised;
  i32 wordOrder;  // kept for the record layout; words are always read low first
  u32 parity[4];
};
