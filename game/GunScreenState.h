#pragma once

namespace platform {
class GameObject;
class Text;
}  // namespace platform

// What the weapon and its simulator read and show on the gun screen. The UI manager of the
// menu scene is this object (it derives from it), so the play switches read as
// UIManager::doVibrate and the screen members through UIManager::Instance().
class GunScreenState {
 public:
  // Play switches: live for the run, never stored, initial values at every launch.
  static inline bool doVibrate = true;
  static inline bool canShake = false;
  static inline bool infinityFire = false;
  static inline bool autoFire = false;
  static inline bool burstFire = false;
  static inline bool singleFire = true;
  // Back to the launch values (a new launch in the same process, as tests do).
  static void ResetPlaySwitches() {
    doVibrate = true;
    canShake = false;
    infinityFire = false;
    autoFire = false;
    burstFire = false;
    singleFire = true;
  }

  // The gun screen in use, or null when none exists.
  static GunScreenState* Current() { return current_; }

  bool flashLight = true;
  bool effects = true;
  platform::GameObject* brokenScreen = nullptr;
  platform::GameObject* CountDownGO = nullptr;
  platform::Text* countDownText = nullptr;

 protected:
  GunScreenState() = default;
  ~GunScreenState() {
    if (current_ == this) current_ = nullptr;
  }
  void MakeCurrent() { current_ = this; }

 private:
  static inline GunScreenState* current_ = nullptr;
};
