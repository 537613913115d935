/*
 * Follows one press from finger down to finger up and turns it into a queued click, a down and up
 * pair for a fire area, or a scroll. down() records the object's id, the start point and whether
 * scrolling is allowed; move() and up() decide from that state, and cancel() clears it.
 */
#include "app/play/PointerRouter.h"

#include <cmath>

#include "app/FingerCover.h"
#include "app/play/ScreenLayout.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "platform/sim/SimEngine.h"
#include "screens/LayoutNames.h"

namespace app {

namespace {

enum What { kClick = 0, kAreaDown = 1, kAreaUp = 2 };

platform::GameObject* ById(sim::SimEngine& engine, unsigned long long id) {
  for (platform::GameObject* o : engine.objects()) {
    if (o->id() == id) return o;
  }
  return nullptr;
}

}  // namespace

// The queued call keeps `this`, so the router must still be alive when the engine runs it.
void PointerRouter::atNextFrame(unsigned long long objectId, int what) {
  // Looked up again when it runs: the object may have gone in the meantime.
  engine_.schedule(engine_.realTime(), [this, objectId, what] {
    platform::GameObject* o = ById(engine_, objectId);
    if (o == nullptr) return;
    // A finger lifted still ends its press, covered or not.
    if (what != kAreaUp && FingerCovered(engine_, adUser_, *o)) return;
    if (what == kAreaDown || what == kAreaUp) {
      if (auto* area = o->getComponent<platform::PointerArea>()) {
        what == kAreaDown ? area->pointerDown() : area->pointerUp();
      }
    } else if (auto* button = o->getComponent<platform::Button>()) {
      button->click();
    } else if (auto* toggle = o->getComponent<platform::Toggle>()) {
      toggle->tap();
    }
  });
}

bool PointerRouter::menuShown() const {
  platform::GameObject* menu = engine_.findObject(layout::kMenuCanvas);
  return menu != nullptr && menu->activeInHierarchy();
}

void PointerRouter::down(const std::vector<LayoutBox>& boxes, float x, float y) {
  startX_ = x;
  startY_ = y;
  lastY_ = y;
  dragging_ = false;
  mayScroll_ = menuShown() && !ScreenLayout::covered(boxes);
  platform::GameObject* hit = ScreenLayout::hitTest(boxes, x, y);
  pressed_ = hit != nullptr ? hit->id() : 0;
  // An object that also has a Button counts as a button, so it waits for the release instead of
  // acting on the press.
  pressedArea_ = hit != nullptr && hit->getComponent<platform::PointerArea>() != nullptr &&
                 hit->getComponent<platform::Button>() == nullptr;
  if (pressedArea_) atNextFrame(pressed_, kAreaDown);
}

void PointerRouter::move(float x, float y) {
  if (!mayScroll_) return;
  // Distance counts in any direction, though only the vertical part scrolls. lastY_ still holds
  // the press point here, so a first move from y 500 to 480 scrolls the full 20 pixels, which is
  // 40 reference pixels at a UI scale of 0.5.
  if (!dragging_ && std::hypot(x - startX_, y - startY_) > kDragThreshold) dragging_ = true;
  if (dragging_) {
    layout_.scrollBy((lastY_ - y) / layout_.uiScale(), engine_.objects());
    lastY_ = y;
  }
}

void PointerRouter::up(const std::vector<LayoutBox>& boxes, float x, float y) {
  // Must come before cancel(), which clears the id compared here.
  if (pressed_ != 0 && !pressedArea_ && !dragging_) {
    platform::GameObject* hit = ScreenLayout::hitTest(boxes, x, y);
    if (hit != nullptr && hit->id() == pressed_) atNextFrame(pressed_, kClick);
  }
  cancel();  // the fire area's finger up
}

void PointerRouter::cancel() {
  if (pressed_ != 0 && pressedArea_) atNextFrame(pressed_, kAreaUp);
  pressed_ = 0;
  pressedArea_ = false;
  dragging_ = false;
  mayScroll_ = false;
}

void PointerRouter::wheel(const std::vector<LayoutBox>& boxes, float lines) {
  // The step is already in reference pixels, so unlike a drag it is not divided by the UI scale.
  if (menuShown() && !ScreenLayout::covered(boxes))
    layout_.scrollBy(-lines * 160, engine_.objects());
}

}  // namespace app
