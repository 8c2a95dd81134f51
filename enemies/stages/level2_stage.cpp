#include "enemies/stages/level2_stage.h"

#include "enemies/stages/boss_table.h"

Level2Stage::Level2Stage() = default;

void Level2Stage::Update() {
  if (RetryFinish()) return;
  RunScript(frameCounter);
  if (frameCounter == kBossFrame) Finish();
  ++frameCounter;
}

void Level2Stage::Finish() {
  if (CreateBoss(BossLevel2)) {
    dead = true;
    return;
  }
  Stage::Finish();
}

// The level-2 waves join here.
void Level2Stage::RunScript(int) {}
