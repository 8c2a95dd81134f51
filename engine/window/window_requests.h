#pragma once

// What one pass of the event pump asked of the window, merged so that the
// window is placed at most once a pass however many F11 presses and resize
// events came in. It also remembers the sizes our own placements are still
// to report: their resize events are not a user's and must not place the
// window again (a storm of F11 presses once made stale reports and fresh
// placements chase each other for good).
class WindowRequests {
 public:
  // One F11 press: one more scale step.
  void StepScale();
  // A resize event of this client size; false when it only reports one of
  // our own placements.
  bool Resized(int width, int height);
  // We just gave the window this client size; its resize event is due.
  void Placed(int width, int height);
  // A new video mode of this size: nothing of the old one is still due.
  void Reset(int width, int height);

  // The one placement of a pass: PlaceWindowThenStep (scale, mode, steps).
  struct Placement {
    bool place;
    int scale, mode, steps;
  };
  // What the pass asked for, given the window's whole scale now; forgets
  // the pass's requests.
  Placement Take(int currentScale);

 private:
  static constexpr int kMaxDue = 16;
  void DropOldest(int n);

  int steps_ = 0;      // F11 presses since the last user resize of the pass
  int snapScale_ = 0;  // the scale a user's resize snaps to, 0 without one
  // Sizes of our placements whose resize events have not come, oldest first.
  int due_[kMaxDue][2] = {};
  int dueCount_ = 0;
  int last_[2] = {0, 0};  // the size last given to the window
};

extern WindowRequests TheWindowRequests;
