#include "engine/window/window_requests.h"

WindowRequests TheWindowRequests;

void WindowRequests::StepScale() { ++steps_; }

bool WindowRequests::Resized(int width, int height) {
  for (int i = 0; i < dueCount_; ++i) {
    if (due_[i][0] != width || due_[i][1] != height) continue;
    // Reports come in the order of the placements, and SDL may merge some:
    // the older ones are no longer due either.
    DropOldest(i + 1);
    return false;
  }
  int scale = width / 320 > height / 240 ? width / 320 : height / 240;
  if (scale < 1) scale = 1;
  // The user's size replaces whatever F11 asked for before it.
  snapScale_ = scale;
  steps_ = 0;
  return true;
}

void WindowRequests::Placed(int width, int height) {
  // The same size again changes nothing, and nothing reports it.
  if (width == last_[0] && height == last_[1]) return;
  last_[0] = width;
  last_[1] = height;
  if (dueCount_ == kMaxDue) DropOldest(1);
  due_[dueCount_][0] = width;
  due_[dueCount_][1] = height;
  ++dueCount_;
}

void WindowRequests::DropOldest(int n) {
  for (int k = n; k < dueCount_; ++k) {
    due_[k - n][0] = due_[k][0];
    due_[k - n][1] = due_[k][1];
  }
  dueCount_ -= n;
}

void WindowRequests::Reset(int width, int height) {
  steps_ = 0;
  snapScale_ = 0;
  dueCount_ = 0;
  last_[0] = 0;
  last_[1] = 0;
  // The mode set may report its own size, like a placement.
  Placed(width, height);
}

WindowRequests::Placement WindowRequests::Take(int currentScale) {
  Placement p{false, 0, 0, 0};
  if (snapScale_ > 0) {
    p = Placement{true, snapScale_, 0, steps_};
  } else if (steps_ > 0) {
    // The first press steps from the window as it is, as a lone press does.
    p = Placement{true, currentScale + 1, 1, steps_ - 1};
  }
  steps_ = 0;
  snapScale_ = 0;
  return p;
}
