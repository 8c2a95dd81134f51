/*
 * Holds the attract rotation's position, starting at the tutorial.
 */
#include "frontend/attract.h"

i32 AttractCounter = 0;
