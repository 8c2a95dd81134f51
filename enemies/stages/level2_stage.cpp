#include "enemies/stages/level2_stage.h"

#include "enemies/stages/boss_table.h"
#include "enemies/stages/level2_script.h"

Level2Stage::Level2Stage() = default;

void Level2Stage::Update() {
  RunScript(frameCounter);
  // The one place the boss comes from: the script has no boss row.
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

void Level2Stage::RunScript(int frame) { RunLevel2Script(frame); }
