/*
 * Leaves the path empty; without points added, the first Move removes the enemy.
 */
#include "enemies/paths/loop_path_mover.h"

LoopPathMover::LoopPathMover(i32 delay) : PathMover(delay) {}
