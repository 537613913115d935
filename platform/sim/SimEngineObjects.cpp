// The engine's objects: creation, the life-cycle hooks as objects and components are switched on
// and off, the lists of per-frame hooks and 2D bodies, and destruction.
#include <algorithm>

#include "platform/sim/ComponentOrder.h"
#include "platform/sim/SimEngine.h"

namespace sim {

platform::GameObject& SimEngine::createObject(std::string name, platform::GameObject* parent) {
  // Each object lives behind its own unique_ptr, so the returned reference stays valid when
  // objects_ grows.
  objects_.push_back(
      std::make_unique<platform::GameObject>(*this, std::move(name), nextObjectId_++));
  platform::GameObject& object = *objects_.back();
  // A destroyed parent is treated like none, so nothing new joins a dead tree.
  if (parent != nullptr && !parent->destroyed()) object.setParent(parent);
  return object;
}

void SimEngine::componentAdded(platform::Component& component) {
  component.lifecycle().order = nextComponentOrder_++;
  components_.push_back(&component);
  // Must be set before awaken, since refreshComponent reads it to decide on addBody. Having cast
  // dynamically once here, addBody and removeBody can do with a static_cast.
  component.lifecycle().body = dynamic_cast<platform::Rigidbody2D*>(&component) != nullptr;
  // On an inactive object the component stays asleep until activeChanged reaches it through
  // refreshObject.
  if (component.gameObject().activeInHierarchy()) awaken(component);
}

void SimEngine::awaken(platform::Component& component) {
  auto& life = component.lifecycle();
  if (!life.awoken) {
    // Set before the call, so that code in awake() leading back here cannot run awake() twice.
    life.awoken = true;
    component.awake();
  }
  refreshComponent(component);
}

// Brings onEnable/onDisable in line with the component's current state.
void SimEngine::refreshComponent(platform::Component& component) {
  auto& life = component.lifecycle();
  // destroyNow sends the last onDisable itself; after that a component hears nothing more.
  if (component.gameObject().destroyed()) return;
  const bool active = component.isActiveAndEnabled();
  // enableNotified remembers which notice went out last, so repeated refreshes without a change do
  // nothing and the two hooks alternate.
  if (active && !life.enableNotified) {
    life.enableNotified = true;
    // Only a started component returns to the per-frame list here; one not yet started is queued
    // in pendingStart_ below.
    if (life.started) addHook(component);
    if (life.body) addBody(component);
    component.onEnable();
    if (!life.started) pendingStart_.push_back(&component);
  } else if (!active && life.enableNotified) {
    life.enableNotified = false;
    // Taken off the lists before onDisable runs. For a component that never started, removeHook
    // finds nothing and returns.
    removeHook(component);
    if (life.body) removeBody(component);
    component.onDisable();
  }
}

void SimEngine::addHook(platform::Component& component) {
  if (!component.lifecycle().framed) return;
  // hooks_ stays sorted by CreatedEarlier, which the binary search needs. A component switched on
  // again thus returns to its old place: with A and C listed, B, created between them, goes
  // between them.
  const auto at = std::lower_bound(hooks_.begin(), hooks_.end(), &component, CreatedEarlier);
  if (at != hooks_.end() && *at == &component) return;
  hooks_.insert(at, &component);
  ++hookChanges_;
}

void SimEngine::removeHook(platform::Component& component) {
  if (!component.lifecycle().framed) return;  // never listed
  const auto at = std::lower_bound(hooks_.begin(), hooks_.end(), &component, CreatedEarlier);
  // lower_bound gives the place where the component would be, which may hold another one, so the
  // pointer itself is compared.
  if (at == hooks_.end() || *at != &component) return;
  hooks_.erase(at);
  ++hookChanges_;
}

void SimEngine::addBody(platform::Component& component) {
  // Valid only for components whose life.body is set; the callers check that.
  auto* body = static_cast<platform::Rigidbody2D*>(&component);
  const auto at =
      std::lower_bound(activeBodies_.begin(), activeBodies_.end(), body, CreatedEarlier);
  if (at == activeBodies_.end() || *at != body) activeBodies_.insert(at, body);
}

void SimEngine::removeBody(platform::Component& component) {
  auto* body = static_cast<platform::Rigidbody2D*>(&component);
  const auto at =
      std::lower_bound(activeBodies_.begin(), activeBodies_.end(), body, CreatedEarlier);
  if (at != activeBodies_.end() && *at == body) activeBodies_.erase(at);
}

// Appends the root and then each child's subtree in turn, so parents precede their children: A
// with children B and C, and D under B, gives A, B, D, C.
void SimEngine::collectSubtree(platform::GameObject& root,
                               std::vector<platform::GameObject*>& out) {
  out.push_back(&root);
  for (auto* child : root.children()) collectSubtree(*child, out);
}

void SimEngine::activeChanged(platform::GameObject& object) {
  // Most objects switched on and off have no children; they need no list.
  if (object.children().empty()) {
    refreshObject(object);
    return;
  }
  // Listed before any hook runs, because hooks may change the tree during the walk. An object
  // destroyed meanwhile is still in the list, and refreshObject skips it.
  std::vector<platform::GameObject*> subtree;
  collectSubtree(object, subtree);
  for (auto* o : subtree) refreshObject(*o);
}

void SimEngine::refreshObject(platform::GameObject& object) {
  if (object.destroyed()) return;
  const bool active = object.activeInHierarchy();
  // Hooks may add components; walk by index.
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    platform::Component& c = *object.components()[i];
    // A disabled component on an active object is awoken too; only its onEnable waits until it is
    // enabled.
    if (active && !c.lifecycle().awoken) {
      awaken(c);
    } else {
      refreshComponent(c);
    }
  }
}

void SimEngine::enabledChanged(platform::Component& component) {
  // Under an inactive object the switch has no effect yet; refreshObject reads the new state when
  // the object becomes active.
  if (!component.gameObject().activeInHierarchy()) return;
  if (!component.lifecycle().awoken) {
    awaken(component);
  } else {
    refreshComponent(component);
  }
}

void SimEngine::destroy(platform::GameObject& object, double delaySeconds) {
  if (object.destroyed()) return;
  if (delaySeconds <= 0) {
    destroyNow(object);
    return;
  }
  platform::GameObject* target = &object;
  // The entry belongs to the target itself, so if the object is destroyed sooner, destroyNow drops
  // it with the object's other calls. Called at time 10 with a delay of 2, it is keyed at 12.
  addInvoke(TimeKey{clock_.time() + delaySeconds, nextSequence_++},
            InvokeEntry{target, [this, target] { destroyNow(*target); }});
}

void SimEngine::destroyNow(platform::GameObject& object) {
  if (object.destroyed()) return;
  std::vector<platform::GameObject*> subtree;
  collectSubtree(object, subtree);
  for (auto* o : subtree) {
    // A hook of an earlier object in the list may already have destroyed this one.
    if (o->destroyed()) continue;
    for (std::size_t i = 0; i < o->components().size(); ++i) {
      platform::Component& c = *o->components()[i];
      auto& life = c.lifecycle();
      // An enabled component gets onDisable before onDestroy; one that never woke gets no
      // onDestroy.
      if (life.enableNotified) {
        life.enableNotified = false;
        removeHook(c);
        if (life.body) removeBody(c);
        c.onDisable();
      }
      if (life.awoken) c.onDestroy();
    }
    // Marked only after its components' hooks have run, so they still see a live object.
    o->markDestroyed();
  }
  // Nothing is freed here: the objects stay in objects_, only marked, so pointers held further up
  // the call stack remain usable.
  anyDestroyed_ = true;
  object.detachFromParent();

  auto dead = [](const platform::GameObject* o) { return o == nullptr || o->destroyed(); };
  for (auto it = routines_.begin(); it != routines_.end();) {
    if (dead(&it->second.owner->gameObject())) {
      // Erasing a running routine would destroy it in the middle of its own step, for instance
      // when that step called destroy. resumeRoutine erases it instead.
      if (it->second.running) {
        it->second.stopRequested = true;  // freed when its current step returns
        ++it;
      } else {
        it = routines_.erase(it);
      }
    } else {
      ++it;
    }
  }
  for (auto it = invokes_.begin(); it != invokes_.end();) {
    it = dead(it->second.object) ? dropInvoke(it) : std::next(it);
  }
  // Movements of dead objects vanish without their onComplete being called.
  std::erase_if(movements_, [&dead](const Movement& m) { return dead(m.object); });
}

void SimEngine::forEachComponent(const std::function<void(platform::Component&)>& visit) {
  // Walked by index because visit may add components, and growth would invalidate iterators. Those
  // added meanwhile are visited too.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    platform::Component* c = components_[i];
    if (!c->gameObject().destroyed()) visit(*c);
  }
}

// Gives the earliest created match. Inactive objects are not found, though objects() does list
// them.
platform::GameObject* SimEngine::findObject(const std::string& name) {
  for (auto& object : objects_) {
    if (!object->destroyed() && object->name() == name && object->activeInHierarchy()) {
      return object.get();
    }
  }
  return nullptr;
}

std::vector<platform::GameObject*> SimEngine::objects() const {
  std::vector<platform::GameObject*> live;
  for (const auto& object : objects_) {
    if (!object->destroyed()) live.push_back(object.get());
  }
  return live;
}

}  // namespace sim
