#pragma once

#include <functional>
#include <string>

#include "platform/AudioOutput.h"
#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Logger.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "platform/Scenes.h"
#include "platform/Vec.h"

namespace platform {

class AndroidBridge;

enum class Ease { Linear, CubicOut };

// The game engine as the app sees it: objects and their hooks, time-based work, and the
// services of the device. One frame runs in a fixed order (docs/ARCHITECTURE.md).
class Engine {
 public:
  virtual ~Engine() = default;

  // Services.
  virtual Clock& clock() = 0;
  virtual Scenes& scenes() = 0;
  virtual Resources& resources() = 0;
  virtual Prefs& prefs() = 0;
  virtual AndroidBridge& android() = 0;
  virtual Logger& log() = 0;
  virtual AudioOutput& audio() = 0;
  virtual Device& device() = 0;
  virtual Random& random() = 0;

  // Objects. A new object belongs to the active scene; its components' awake runs when added.
  virtual GameObject& createObject(std::string name, GameObject* parent = nullptr) = 0;
  // Destroys the object and its children now (hooks onDisable, onDestroy; routines, delayed
  // calls and movements of it end), or after `delaySeconds` of game time.
  virtual void destroy(GameObject& object, double delaySeconds = 0) = 0;
  // Every live component, in creation order, active or not.
  virtual void forEachComponent(const std::function<void(Component&)>& visit) = 0;

  // The first component of type T, in creation order, on an object active in the hierarchy.
  template <class T>
  T* findObjectOfType() {
    T* found = nullptr;
    forEachComponent([&found](Component& c) {
      if (found == nullptr && c.gameObject().activeInHierarchy()) found = dynamic_cast<T*>(&c);
    });
    return found;
  }
  // The first active object with this name, or null.
  virtual GameObject* findObject(const std::string& name) = 0;

  // Time-based work, owned by a component: it ends when the component's object is destroyed.
  virtual RoutineId startRoutine(Component& owner, Routine routine) = 0;
  virtual void stopRoutine(RoutineId id) = 0;
  // Calls `call` after `delaySeconds` of game time.
  virtual void invoke(Component& owner, double delaySeconds, std::function<void()> call) = 0;
  // Moves the object from where it is now to the world position `target` over `duration` game
  // seconds, then calls `onComplete` (may be empty). Ends early when the object is destroyed.
  // The way runs in the parent's space: a part carried by a moving parent moves with it and
  // arrives at its place on the parent, not at a point the parent has left.
  virtual void moveTo(GameObject& object, Vec3 target, double duration, Ease ease,
                      std::function<void()> onComplete) = 0;

  // Called by GameObject; the engine runs the matching hooks.
  virtual void componentAdded(Component& component) = 0;
  virtual void activeChanged(GameObject& object) = 0;
  virtual void enabledChanged(Component& component) = 0;
};

}  // namespace platform
