// The ending screen of a won game, as the scene builds it over a level in
// play: "YOU WIN!" over level 2's ground, and the final game-over screen as
// the music fades out.
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/sprite_sets.h"
#include "tests/support/draw_recorder.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/music_recorder.h"
#include "world/effects/floating_text.h"
#include "world/effects/screen_fade.h"
#include "world/level/game_over_screen.h"
#include "world/level/tile_scroller.h"

namespace {

constexpr InputCode kPauseKey = 'p';  // a default binding of the pause action

class YouWinTest : public GameSceneFixture {
 protected:
  YouWinTest() : GameSceneFixture("you_win") {}
};

TEST_F(YouWinTest, ShowsYouWinOverLevelTwosGroundThenTheFinalScreen) {
  game().NewGame(1);
  ASSERT_TRUE(game().Tick());
  ASSERT_EQ(game().pauseAllowed, 1);
  ASSERT_GT(TheObjectManager->objects.count, 4);

  MusicRecorder music;
  game().ShowYouWin();
  EXPECT_EQ(music.Take(), std::vector<MusicCall>{MusicFadeOut(5000)});
  EXPECT_EQ(game().lives, -1);
  EXPECT_EQ(game().paused, 0);
  EXPECT_EQ(game().pauseAllowed, 0);
  // Only the new screen's objects, in the order they were made, from serial 1.
  EXPECT_EQ(TheObjectManager->objects.count, 0);
  const Array<GameObject*>& made = TheObjectManager->pending;
  ASSERT_EQ(made.count, 4);
  for (i32 i = 0; i < made.count; ++i) EXPECT_EQ(made[i]->serial, u32(i + 1)) << i;

  auto* text = dynamic_cast<FloatingText*>(made[0]);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->text, "YOU WIN!");
  EXPECT_EQ(text->position.x, 160.0f);
  EXPECT_EQ(text->position.y, 120.0f);
  EXPECT_EQ(text->framesLeft, 30);

  auto* ground = dynamic_cast<TileScroller*>(made[1]);
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->tileMap, &Level2TileMap);
  EXPECT_EQ(ground->speed, 1.0f);
  EXPECT_FALSE(ground->loop);

  auto* screen = dynamic_cast<GameOverScreen*>(made[2]);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->final, 1);
  EXPECT_EQ(screen->phase, 0);
  EXPECT_EQ(screen->newEntry, -1);

  auto* fade = dynamic_cast<ScreenFade*>(made[3]);
  ASSERT_NE(fade, nullptr);
  EXPECT_TRUE(fade->reverse) << "a fade-in";
  EXPECT_EQ(fade->command, 0);

  // The text, yellow, centred on the middle of the screen.
  DrawRecorder drawn;
  text->Draw(0.5f);
  EXPECT_EQ(drawn.Take(), std::vector<DrawCall>{DrawnText(128, 112, "YOU WIN!", 0xf0f000)});

  // The pause key does nothing on this screen; the game-over screen stays.
  input->Press(kPauseKey, 0, 0);
  ASSERT_TRUE(game().Tick());
  EXPECT_EQ(game().paused, 0);
  EXPECT_FALSE(screen->dead);
}

}  // namespace
