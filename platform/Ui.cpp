/*
 * Turns taps and pointer events into listener calls, once the component is found enabled and its
 * object active up the tree. Toggle state is written before its listeners run, so they read the
 * new value.
 */
#include "platform/Ui.h"

#include "platform/GameObject.h"

namespace platform {

bool Button::click() {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  // A listener may destroy this button's screen; work on a copy.
  auto listeners = listeners_;
  for (auto& listener : listeners) listener();
  return true;
}

void Toggle::setGroup(ToggleGroup* group) {
  group_ = group;
  if (group_ != nullptr) group_->toggles().push_back(this);
}

void Toggle::notify() {
  auto listeners = listeners_;
  for (auto& listener : listeners) listener(isOn_);
}

void Toggle::setIsOn(bool on) {
  if (isOn_ == on) return;
  if (on && group_ != nullptr) {
    for (Toggle* other : group_->toggles()) {
      if (other != this && other->isOn_) {
        other->isOn_ = false;
        other->notify();
      }
    }
  }
  // Set after the others are off: with A on, switching B on reports A false, then B true.
  isOn_ = on;
  notify();
}

bool Toggle::tap() {
  if (!isActiveAndEnabled()) return false;
  // Answers true because the tap was taken, though no listener runs.
  if (group_ != nullptr && isOn_) return true;
  setIsOn(!isOn_);
  return true;
}

bool PointerArea::pointerDown() {
  if (!isActiveAndEnabled()) return false;
  if (down_) down_();
  return true;
}

bool PointerArea::pointerUp() {
  if (!isActiveAndEnabled()) return false;
  if (up_) up_();
  return true;
}

}  // namespace platform
