#pragma once
#include "engine/array.h"

class GameObject;

// The pause menu and its items, kept out of the world for the whole run:
// only the game scene updates and draws them, and only while paused. The
// objects are never deleted; the array's storage goes at exit.
extern Array<GameObject*> PauseObjects;
