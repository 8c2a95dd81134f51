#pragma once

class InputManager;
class Scene;

// The one upward call: start-up hands over to the game, which loads
// everything and returns the scene the main loop drives.
Scene* CreateGame(InputManager* input);
