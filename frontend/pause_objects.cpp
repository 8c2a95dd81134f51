/*
 * Defines the one shared list of pointers to the pause objects.
 */
#include "frontend/pause_objects.h"

Array<GameObject*> PauseObjects;
