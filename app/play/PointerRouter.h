#pragma once

#include <vector>

#include "app/play/LayoutBox.h"

namespace sim {
class SimAdUser;
class SimEngine;
}  // namespace sim

namespace app {

class ScreenLayout;

// Turns the mouse or a finger into the screens' input: a press and release on the same button
// or toggle clicks it, the fire area gets finger down and up, and a drag on the menu scrolls it
// (and is no click). Input reaches the app at the start of the next frame, as on the phone, and
// only when a finger could reach it then (as a runner's tap): a dialog that came up meanwhile
// takes it. Under a dialog the menu does not scroll.
class PointerRouter {
 public:
  static constexpr float kDragThreshold = 12;  // canvas pixels

  PointerRouter(sim::SimEngine& engine, ScreenLayout& layout,
                const sim::SimAdUser* adUser = nullptr)
      : engine_(engine), layout_(layout), adUser_(adUser) {}

  void down(const std::vector<LayoutBox>& boxes, float x, float y);
  void move(float x, float y);
  void up(const std::vector<LayoutBox>& boxes, float x, float y);
  void wheel(const std::vector<LayoutBox>& boxes, float lines);
  // Forgets a press in progress without a click; a finger on the fire area is lifted.
  void cancel();

 private:
  void atNextFrame(unsigned long long objectId, int what);
  bool menuShown() const;

  sim::SimEngine& engine_;
  ScreenLayout& layout_;
  const sim::SimAdUser* adUser_;
  unsigned long long pressed_ = 0;  // object id
  bool pressedArea_ = false;
  bool dragging_ = false;
  bool mayScroll_ = false;
  float startX_ = 0, startY_ = 0, lastY_ = 0;
};

}  // namespace app
