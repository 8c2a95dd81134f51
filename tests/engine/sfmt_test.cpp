/*
 * Checks the Sfmt generator against fixed outputs, against a slower second implementation and
 * against its own repeated runs, then checks the global helpers that draw from it. ReferenceSfmt
 * fills its state in the constructor and hands out one word per Next, rebuilding the whole block
 * when it runs out. Comparisons hold only while both sides draw the same number of words.
 * GlobalRandomTest puts its own generator behind the global pointer and advances an equally seeded
 * one by hand to predict each result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/core/sfmt.h"

namespace {

// A second, deliberately different formulation of SFMT19937 (one flat loop
// with modular indices and 128-bit shifts), used only to check the stream
// past the outputs the reference file gives.
class ReferenceSfmt {
 public:
  explicit ReferenceSfmt(u32 seed) {
    w[0] = seed;
    for (u32 i = 1; i < 624; i++) w[i] = 1812433253u * (w[i - 1] ^ (w[i - 1] >> 30)) + i;
    Certify();
  }
  u32 Next() {
    if (pos == 624) {
      Regenerate();
      pos = 0;
    }
    return w[pos++];
  }

 private:
  using u128 = unsigned __int128;
  // Word 4q becomes the lowest 32 bits, so shifts in Regenerate carry bits between neighbouring
  // words. Put must split in the same order.
  u128 Get(int q) const {
    u128 v = 0;
    for (int k = 3; k >= 0; k--) v = (v << 32) | w[4 * q + k];
    return v;
  }
  void Put(int q, u128 v) {
    for (int k = 0; k < 4; k++) w[4 * q + k] = u32(v >> (32 * k));
  }
  // The parity of the XOR-folded words equals that of all masked bits together. If it is even,
  // flipping one masked bit makes it odd.
  void Certify() {
    const u32 parity[4] = {1, 0, 0, 0x13c9e684};
    u32 inner = 0;
    for (int k = 0; k < 4; k++) inner ^= w[k] & parity[k];
    if (__builtin_parity(inner)) return;
    w[0] ^= 1;  // the lowest parity bit is bit 0 of word 0
  }
  // Works in place, so ascending order matters. Blocks i-2 and i-1 are already new, except that i
  // = 0 and 1 wrap to old ones at the end. Block i+122 is old until i = 34, where it wraps to the
  // new block 0.
  void Regenerate() {
    const u32 mask[4] = {0xdfffffef, 0xddfecb7f, 0xbffaffff, 0xbffffff6};
    for (int i = 0; i < 156; i++) {
      const u128 a = Get(i);
      const u128 c = Get((i + 154) % 156);
      const u128 x = a << 8;
      const u128 y = c >> 8;
      u128 r = a ^ x ^ y;
      for (int k = 0; k < 4; k++) {
        const u32 b = w[4 * ((i + 122) % 156) + k];
        const u32 d = w[4 * ((i + 155) % 156) + k];
        // These shifts stay inside each 32-bit word, unlike the 128-bit ones above.
        const u32 lane = ((b >> 11) & mask[k]) ^ (d << 18);
        r ^= u128(lane) << (32 * k);
      }
      Put(i, r);
    }
  }
  u32 w[624];
  // Starting at the end makes the first Next regenerate, so the raw seeded words are never output.
  int pos = 624;
};

TEST(Sfmt, MatchesPublishedOutputs) {
  Sfmt seeded;
  seeded.Seed(1234);
  const u32 expectedSeed[] = {3440181298u, 1564997079u, 1510669302u, 2930277156u, 1452439940u};
  for (u32 e : expectedSeed) EXPECT_EQ(seeded.NextU32(), e);
}

TEST(Sfmt, SeedByArrayIsRepeatableAndUsesEveryKeyWord) {
  const u32 key[] = {0x1234, 0x5678, 0x9abc, 0xdef0};
  const u32 otherLast[] = {0x1234, 0x5678, 0x9abc, 0xdef1};
  Sfmt a;
  Sfmt b;
  Sfmt c;
  Sfmt shorter;
  a.SeedByArray(key, 4);
  b.SeedByArray(key, 4);
  c.SeedByArray(otherLast, 4);
  shorter.SeedByArray(key, 3);
  EXPECT_TRUE(a.IsInitialised());
  bool differs = false;
  bool differsShorter = false;
  for (int i = 0; i < 700; i++) {
    const u32 x = a.NextU32();
    ASSERT_EQ(x, b.NextU32()) << i;
    // The |= does not short-circuit, so c keeps drawing in step after a difference is found.
    differs |= x != c.NextU32();
    differsShorter |= x != shorter.NextU32();
  }
  EXPECT_TRUE(differs);
  EXPECT_TRUE(differsShorter);
  // A key longer than the state is taken whole.
  std::vector<u32> longKey(1000, 7);
  Sfmt l;
  l.SeedByArray(longKey.data(), int(longKey.size()));
  Sfmt l2;
  longKey.back() = 8;
  l2.SeedByArray(longKey.data(), int(longKey.size()));
  EXPECT_NE(l.NextU32(), l2.NextU32());
}

TEST(Sfmt, StreamAcrossRegenerationsMatchesSecondFormulation) {
  for (u32 seed : {0u, 1u, 1234u, 4321u, 0xffffffffu}) {
    Sfmt sfmt;
    sfmt.Seed(seed);
    ReferenceSfmt ref(seed);
    // 2503 outputs: four whole blocks and seven words of a fifth.
    for (int i = 0; i < 624 * 4 + 7; i++) {
      ASSERT_EQ(sfmt.NextU32(), ref.Next()) << "seed " << seed << " output " << i;
    }
  }
}

TEST(Sfmt, Next64PairsTheWordsLowFirst) {
  Sfmt a;
  Sfmt b;
  a.Seed(99);
  b.Seed(99);
  for (int i = 0; i < 312 * 3; i++) {
    // Separate statements fix which word is drawn first.
    const u64 lo = a.NextU32();
    const u64 hi = a.NextU32();
    ASSERT_EQ(b.NextU64(), lo | (hi << 32)) << i;
  }
}

TEST(Sfmt, ReseedingRestartsTheStream) {
  Sfmt sfmt;
  EXPECT_FALSE(sfmt.IsInitialised());
  sfmt.Seed(7);
  EXPECT_TRUE(sfmt.IsInitialised());
  std::vector<u32> first;
  for (int i = 0; i < 700; i++) first.push_back(sfmt.NextU32());
  sfmt.Seed(7);
  for (int i = 0; i < 700; i++) ASSERT_EQ(sfmt.NextU32(), first[i]) << i;
}

// Every draw of the global helpers takes exactly one 32-bit output.
class GlobalRandomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = GlobalRandom;
    GlobalRandom = &generator;
    SeedRandom(1234);
    reference.Seed(1234);
  }
  // The generator dies with the fixture, so the global pointer must not outlive it.
  void TearDown() override { GlobalRandom = saved; }
  Sfmt generator;
  Sfmt reference;
  Sfmt* saved = nullptr;
};

TEST_F(GlobalRandomTest, EachDrawConsumesOneOutput) {
  EXPECT_EQ(Random(), 3440181298u);
  reference.NextU32();

  const u32 r1 = reference.NextU32();
  // Computed in double and rounded once; r1 = 2^31 would give -2 + 0.5 * 8 = 2.
  EXPECT_EQ(RandomRange(-2.0f, 6.0f), f32(-2.0 + r1 / 4294967296.0 * 8.0));

  reference.NextU32();
  EXPECT_EQ(RandomRange(5.0f, 5.0f), 5.0f);  // empty range still draws

  const u32 r3 = reference.NextU32();
  Angle a;
  Angle& back = RandomAngle(a);
  EXPECT_EQ(&back, &a);
  EXPECT_EQ(a.value, f32(-double(kPi) + r3 / 4294967296.0 * (2.0 * double(kPi))));

  // Agrees only if the four draws before it took four words in total.
  EXPECT_EQ(Random(), reference.NextU32());
}

TEST_F(GlobalRandomTest, RangeStaysInsideBounds) {
  for (int i = 0; i < 2000; i++) {
    const f32 v = RandomRange(-3.0f, 10.0f);
    ASSERT_GE(v, -3.0f);
    // The upper bound is reachable: 10 - 13/2^32 rounds to 10 as f32.
    ASSERT_LE(v, 10.0f);
    Angle a;
    RandomAngle(a);
    ASSERT_GE(a.value, -kPi);
    ASSERT_LE(a.value, kPi);
  }
}

}  // namespace
