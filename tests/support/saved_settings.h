#pragma once
// Takes the options and the window state as they are and puts them back when
// it goes, so a test may change them freely.
#include "engine/core/options.h"
#include "engine/window/video.h"

class SavedSettings {
 public:
  SavedSettings() = default;
  ~SavedSettings() {
    Options = options_;
    ScreenWidth = width_;
    ScreenHeight = height_;
    IsFullscreen = fullscreen_;
  }
  SavedSettings(const SavedSettings&) = delete;
  SavedSettings& operator=(const SavedSettings&) = delete;

 private:
  OptionsRecord options_ = Options;
  f32 width_ = ScreenWidth;
  f32 height_ = ScreenHeight;
  u8 fullscreen_ = IsFullscreen;
};
