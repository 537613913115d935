#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Vec.h"

namespace platform {

class Engine;

// A thing in a scene: a name, an active flag, a place in the hierarchy, a transform and its
// components. Created and destroyed only through the Engine, which owns it.
class GameObject {
 public:
  GameObject(Engine& engine, std::string name, unsigned long long id);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Engine& engine() const { return *engine_; }
  unsigned long long id() const { return id_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // Active flags. Deactivating a parent deactivates its children in the hierarchy.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  // Hierarchy. Children keep their local position when re-parented.
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  void setParent(GameObject* parent);
  GameObject* findChild(const std::string& name) const;  // direct or deeper, first match

  // Transform: local position relative to the parent, world position derived from it.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 worldPosition() const;
  void setWorldPosition(Vec3 p);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }
  float rotationZ() const { return rotationZ_; }  // degrees, counter-clockwise
  void setRotationZ(float degrees) { rotationZ_ = degrees; }
  // Position of a screen object relative to its anchor (interface layout).
  Vec3 anchoredPosition() const { return anchoredPosition_; }
  void setAnchoredPosition(Vec3 p) { anchoredPosition_ = p; }

  // Kept through scene activations.
  bool survivesSceneLoad() const { return survivesSceneLoad_; }
  void setSurvivesSceneLoad(bool survive) { survivesSceneLoad_ = survive; }

  bool destroyed() const { return destroyed_; }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    // A class that keeps Component's empty update() has nothing to do each frame.
    ref.lifecycle().framed = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    attach(std::move(component));
    return ref;
  }

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }

  // In this object or any descendant, depth first.
  template <class T>
  T* getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (auto* child : children_) {
      if (auto* t = child->getComponentInChildren<T>()) return t;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Engine-only: marks the object dead; the engine frees it later.
  void markDestroyed() { destroyed_ = true; }
  void detachFromParent();

 private:
  void attach(std::unique_ptr<Component> component);

  Engine* engine_;
  std::string name_;
  unsigned long long id_;
  bool activeSelf_ = true;
  bool survivesSceneLoad_ = false;
  bool destroyed_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Vec3 localPosition_{};
  Vec3 localScale_{1, 1, 1};
  Vec3 anchoredPosition_{};
  float rotationZ_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
