#pragma once
// What the game's screens show where, read off ScreenPixels: the words and
// marks that tell a player which screen is up.
#include <vector>

using ScreenImage = std::vector<unsigned char>;

// The chosen line of a fresh main menu, "Arcade Mode", in white.
bool MainMenuShown(const ScreenImage& rgb);
// The sign before the score multiplier in a level's HUD, pale yellow at
// the top.
bool HudShown(const ScreenImage& rgb);
// "Paused" over the darkened game.
bool PausedShown(const ScreenImage& rgb);
// "Demonstration" across the middle while a demo plays.
bool DemonstrationShown(const ScreenImage& rgb);
// The tutorial's panel, titled "How to play" at its top.
bool TutorialShown(const ScreenImage& rgb);
// "Game Over" on the game-over screen.
bool GameOverShown(const ScreenImage& rgb);
// "New High Score!" under it when the score made the table.
bool NewHighScoreShown(const ScreenImage& rgb);
// A letter at the start of row `row` (0 the top) of the high-score table:
// the name entry has begun there (the new row's name is blank until then).
bool TableRowNameShown(const ScreenImage& rgb, int row);
// The pause menu's quit question, with its answer chosen: the chosen word
// flashes white and yellow, the other is grey.
bool QuitQuestionAnswerShown(const ScreenImage& rgb, bool yes);

// The player's ship, its pods and its shots as a screenshot shows them,
// found by their colours: the ship's and pods' blue trim and cyan glass,
// which nothing else in a level wears, and the shots' glow.
struct ShipPicture {
  int pixels = 0;      // view pixels of ship and pods
  double x = 0, y = 0;  // their centre: the ship's, with the pods around it
  int onOrbit = 0;     // those more than 20 pixels from the centre: pods
  int shots = 0;       // view pixels of shots above the ship
};
ShipPicture FindShip(const ScreenImage& rgb);
// The ship in full colour under the HUD: the level has faded in. (The
// main menu's emblem wears the ship's colours too.)
bool ShipShown(const ScreenImage& rgb);

// What fills a level around the ship, found by the exact colours of the
// pictures tools/gfx draws them with; view pixels of each.
struct LevelPicture {
  int enemies = 0;  // the planes' olive, tan, gunmetal and red ramps
  int bullets = 0;  // the enemy bullets' rims and bodies
  int clouds = 0;   // the clouds' greys below their white
  int sea = 0;      // level 1's four depths of water
};
LevelPicture FindLevelPicture(const ScreenImage& rgb);

// Level 2 as a screenshot shows it, found like LevelPicture; view pixels of
// each.
struct GroundPicture {
  int armour = 0;   // the camouflage only tanks and big turrets wear
  int turrets = 0;  // the olive ring of the first kind of small turret
  int fields = 0;   // the farmland's meadows, hedgerows and crop rows
};
GroundPicture FindGroundPicture(const ScreenImage& rgb);
