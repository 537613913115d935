#pragma once

namespace platform {

class Engine;
class GameObject;

// Behaviour attached to a GameObject. The engine calls the hooks; components never call their
// own hooks. A component lives exactly as long as its object.
class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *object_; }
  Engine& engine() const { return *engine_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Hooks, called on the main thread by the engine.
  virtual void awake() {}      // the component was added to an active object (or it became active)
  virtual void start() {}      // before the first frame the component takes part in
  virtual void update() {}     // every frame while active and enabled
  virtual void onEnable() {}   // became active and enabled
  virtual void onDisable() {}  // stopped being active and enabled
  virtual void onApplicationFocus(bool /*hasFocus*/) {}
  virtual void onDestroy() {}  // the object is being destroyed

  // Bookkeeping of the engine that runs the hooks; game code leaves it alone.
  struct Lifecycle {
    bool awoken = false;
    bool started = false;
    bool enableNotified = false;   // onEnable ran and onDisable has not yet
    unsigned long long order = 0;  // creation order, for the per-frame hook
    bool body = false;             // a Rigidbody2D, moved by the engine's physics step
    bool framed = true;            // overrides update(); the others are left out of the frame walk
  };
  Lifecycle& lifecycle() { return lifecycle_; }
  const Lifecycle& lifecycle() const { return lifecycle_; }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  GameObject* object_ = nullptr;
  Engine* engine_ = nullptr;  // the object's, kept here: hooks reach it every frame
  bool enabled_ = true;
  Lifecycle lifecycle_;
};

}  // namespace platform
