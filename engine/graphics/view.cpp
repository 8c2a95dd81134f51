/*
 * Wraps the GL, SDL and mixer calls for view set-up, plain drawing, timing and silence. Both view
 * setters leave the model-view matrix selected, which PushScaledView and PopView rely on.
 */
#include "engine/graphics/view.h"

#include "engine/audio/sound.h"

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_mixer.h>

void ClearToBlack() {
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
}

void ClearToBlackAndPresent() {
  ClearToBlack();
  SDL_GL_SwapBuffers();
}

void SetWindowView(int width, int height) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glViewport(0, 0, width, height);
  // Height as the bottom and 0 as the top make y grow downwards. glOrtho multiplies the current
  // matrix, so the identity has to be loaded first.
  glOrtho(0, width, height, 0, -100, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void SetPlayfieldView(int x, int y, int width, int height) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glViewport(x, y, width, height);
  glOrtho(0, 320, 240, 0, -100, 100);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor4f(1, 1, 1, 1);
}

void SetColour(f32 r, f32 g, f32 b, f32 a) { glColor4f(r, g, b, a); }

void SetColourArgb(u32 argb) {
  // 0x80FF4020 gives red 0xFF, green 0x40, blue 0x20 and alpha 0x80; each cast keeps the low byte.
  glColor4ub(GLubyte(argb >> 16), GLubyte(argb >> 8), GLubyte(argb), GLubyte(argb >> 24));
}

void DrawFilledRect(f32 x0, f32 y0, f32 x1, f32 y1) {
  glBegin(GL_QUADS);
  glVertex2f(x0, y0);
  glVertex2f(x0, y1);
  glVertex2f(x1, y1);
  glVertex2f(x1, y0);
  glEnd();
}

void PushScaledView(f32 x, f32 scale) {
  glPushMatrix();
  // Translating before scaling leaves x itself unscaled: with x 100 and scale 2, a point at 10
  // lands at 120.
  glTranslatef(x, 0, 0);
  glScalef(scale, scale, scale);
}

void PopView() { glPopMatrix(); }

u32 WallClockMs() { return SDL_GetTicks(); }

void WaitMs(u32 ms) { SDL_Delay(ms); }

void HaltSoundChannels() {
  if (AudioDeviceOpen()) Mix_HaltChannel(-1);
}
