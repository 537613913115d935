/*
 * Declares a switcher that scene code reaches through a static pointer, which is null while no
 * instance is registered.
 */
#pragma once

#include <vector>

#include "platform/Component.h"

namespace platform {
class GameObject;
}

// Shows one light-screen add-on at a time.
class AddonSetter : public platform::Component {
 public:
  static AddonSetter* Instance() { return instance_; }

  // The index is the add-on's id; null entries are skipped.
  std::vector<platform::GameObject*> addons;  // layout

  void awake() override;
  void onDestroy() override;

  void SetAddon(int id);
  void RemoveAddon();

 private:
  static inline AddonSetter* instance_ = nullptr;
};
