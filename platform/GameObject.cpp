/*
 * Keeps the object tree and the flags that decide whether components run. Parent and child
 * pointers don't own and are changed as a pair by setParent and detachFromParent, while components
 * are owned. Activity and world position are worked out by walking up the parents on each call, so
 * no cached value can go stale. The engine is told only after the new state is in place.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Engine.h"

namespace platform {

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  engine_->enabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ != nullptr && !object_->destroyed() && object_->activeInHierarchy();
}

GameObject::GameObject(Engine& engine, std::string name, unsigned long long id)
    : engine_(&engine), name_(std::move(name)), id_(id) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  engine_->activeChanged(*this);
}

void GameObject::detachFromParent() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void GameObject::setParent(GameObject* parent) {
  if (parent == parent_ || parent == this) return;
  // Read before the links change, as the walk up the parents may answer differently afterwards.
  const bool wasActive = activeInHierarchy();
  detachFromParent();
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
  // Moving into or out of an inactive parent enables or disables the components, as
  // setActive does, so the engine's record of which components are enabled stays true.
  if (activeInHierarchy() != wasActive) engine_->activeChanged(*this);
}

GameObject* GameObject::findChild(const std::string& name) const {
  for (auto* child : children_) {
    if (child->name_ == name) return child;
  }
  // Searched only once no direct child matched, so a near match beats one nested under an earlier
  // sibling.
  for (auto* child : children_) {
    if (auto* found = child->findChild(name)) return found;
  }
  return nullptr;
}

// Sums offsets only, ignoring the parents' scale and rotation: local (1, 0, 0) under a root at (5,
// 2, 0) gives (6, 2, 0).
Vec3 GameObject::worldPosition() const {
  Vec3 p = localPosition_;
  for (const GameObject* o = parent_; o != nullptr; o = o->parent_) p = p + o->localPosition_;
  return p;
}

void GameObject::setWorldPosition(Vec3 p) {
  localPosition_ = parent_ != nullptr ? p - parent_->worldPosition() : p;
}

void GameObject::attach(std::unique_ptr<Component> component) {
  component->object_ = this;
  component->engine_ = engine_;
  Component& ref = *component;
  components_.push_back(std::move(component));
  engine_->componentAdded(ref);
}

}  // namespace platform
