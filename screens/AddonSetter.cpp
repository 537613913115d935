/*
 * Switches add-on objects so that at most one is active, and publishes the latest awakened
 * instance.
 */
#include "screens/AddonSetter.h"

#include <fmt/format.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"

void AddonSetter::awake() {
  instance_ = this;
}

void AddonSetter::onDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

// The old add-on is hidden first, so a bad id logs an error and leaves none shown.
void AddonSetter::SetAddon(int id) {
  RemoveAddon();
  if (id < 0 || id >= static_cast<int>(addons.size()) || addons[id] == nullptr) {
    engine().log().error(fmt::format("AddonSetter: no add-on with id {}", id));
    return;
  }
  addons[id]->setActive(true);
}

void AddonSetter::RemoveAddon() {
  for (auto* addon : addons) {
    if (addon != nullptr) addon->setActive(false);
  }
}
