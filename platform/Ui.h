#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Media.h"
#include "platform/Vec.h"

namespace platform {

// An image slot of the interface.
class Image : public Component {
 public:
  const std::optional<Sprite>& sprite() const { return sprite_; }
  // Copy-assigned so a slot that keeps changing sprites (the clip's bullets) reuses its strings.
  void setSprite(const std::optional<Sprite>& sprite) {
    if (sprite_ != sprite) sprite_ = sprite;
  }
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool preserve) { preserveAspect_ = preserve; }
  // Size in interface pixels.
  Vec2 size() const { return size_; }
  void setSize(Vec2 size) { size_ = size; }
  // Sizes the slot to its picture's own pixel size.
  void setNativeSize() {
    if (sprite_) size_ = {static_cast<float>(sprite_->width), static_cast<float>(sprite_->height)};
  }
  bool drawn() const { return drawn_; }  // a picture renderer that can be switched off
  void setDrawn(bool drawn) { drawn_ = drawn; }

 private:
  std::optional<Sprite> sprite_;
  bool preserveAspect_ = false;
  bool drawn_ = true;
  Vec2 size_{100, 100};
};

class Text : public Component {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

class Button : public Component {
 public:
  using Listener = std::function<void()>;
  void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  bool interactable() const { return interactable_; }
  void setInteractable(bool value) { interactable_ = value; }
  // The user taps the button. Only a shown, interactable button reacts; answers whether it did.
  bool click();

 private:
  std::vector<Listener> listeners_;
  bool interactable_ = true;
};

class ToggleGroup;

class Toggle : public Component {
 public:
  using Listener = std::function<void(bool)>;
  bool isOn() const { return isOn_; }
  // Changes the state and tells the listeners when it changed. In an exclusive group, switching
  // one on switches the others off first (they report first, this one last).
  void setIsOn(bool on);
  // Sets the state without telling anyone (layout set-up).
  void setIsOnWithoutNotify(bool on) { isOn_ = on; }
  void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void setGroup(ToggleGroup* group);
  // The user taps the toggle: in a group a toggle that is on stays on, otherwise it flips.
  bool tap();

 private:
  void notify();
  std::vector<Listener> listeners_;
  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
};

// Toggles of which at most one is on.
class ToggleGroup : public Component {
 public:
  std::vector<Toggle*>& toggles() { return toggles_; }

 private:
  std::vector<Toggle*> toggles_;
};

// A screen area that reports a finger going down and coming up.
class PointerArea : public Component {
 public:
  using Listener = std::function<void()>;
  void setOnPointerDown(Listener listener) { down_ = std::move(listener); }
  void setOnPointerUp(Listener listener) { up_ = std::move(listener); }
  // Delivered only while the area is shown; answer whether it was.
  bool pointerDown();
  bool pointerUp();

 private:
  Listener down_;
  Listener up_;
};

}  // namespace platform
