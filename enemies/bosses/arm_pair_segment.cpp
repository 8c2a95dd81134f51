#include "enemies/bosses/arm_pair_segment.h"

#include "enemies/bosses/arm_pair_boss.h"
#include "engine/graphics/sprite_sets.h"

namespace {

// The right-side segment of each pair; the left one mirrors it in x.
struct PairRow {
  int frame;           // of ArmBossSprites
  f32 x1, y1, x2, y2;  // hit box
  Vec2 poseA;
  Vec2 poseB;
};
constexpr PairRow kPairs[ArmPairSegment::kPairCount] = {
    {1, -38.0f, -35.0f, 36.0f, 32.0f, Vec2(86.0f, 0.0f), Vec2(118.0f, 0.0f)},
    {2, -26.0f, -21.0f, 32.0f, 13.0f, Vec2(86.0f, 53.0f), Vec2(118.0f, 85.0f)},
    {3, -24.0f, -21.0f, 27.0f, 13.0f, Vec2(86.0f, 88.0f), Vec2(118.0f, 152.0f)},
};

Vec2 MirrorX(const Vec2& v) { return Vec2(-v.x, v.y); }

// The picture flipped left to right: the texture read from its right edge
// back, and the pivot at the same distance from the other side.
void MirrorFrame(SpriteFrame& f) {
  f.s0 = f.s0 + f.ds;
  f.ds = -f.ds;
  f.pivotX = f32(f.width) - f.pivotX;
}

}  // namespace

ArmPairSegment::ArmPairSegment(ArmPairBoss* body, i32 slot) : Enemy(body->position), index(slot), boss(body) {
  gemValue = 0;
  const PairRow& row = kPairs[(slot / 2) % kPairCount];
  order = body->order + 1 + slot / 2;
  const bool left = IsLeft(slot);
  poseA = left ? MirrorX(row.poseA) : row.poseA;
  poseB = left ? MirrorX(row.poseB) : row.poseB;
  if (left) {
    hitShape.SetBox(-row.x2, row.y1, -row.x1, row.y2);
  } else {
    hitShape.SetBox(row.x1, row.y1, row.x2, row.y2);
  }
  // Taken quietly here: a picture the set lacks is reported when drawn.
  if (row.frame < ArmBossSprites.count) frame = ArmBossSprites[row.frame];
  if (left) MirrorFrame(frame);
  SetShape(&hitShape);
}

ArmPairSegment::~ArmPairSegment() {
  SetShape(nullptr);
  hitShape.circles.Destroy();
  hitShape.polygon.Destroy();
}

void ArmPairSegment::Update() {}

void ArmPairSegment::Draw(float t) {
  // The copy was made from this frame; without it there is nothing to show.
  if (FrameAt(ArmBossSprites, kPairs[(index / 2) % kPairCount].frame) == nullptr) return;
  frame.DrawPlain(DrawPosition(t), DrawAngle(t), 1.0f);
}

void ArmPairSegment::TakeDamage(int amount, int kind) {
  if (ArmPairBoss* body = boss.Get()) body->TakeDamage(amount, kind);
}
