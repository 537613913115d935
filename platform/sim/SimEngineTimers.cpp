// The engine's work over time: routines, delayed calls and movements.
#include <algorithm>

#include "platform/sim/SimEngine.h"

namespace sim {

platform::RoutineId SimEngine::startRoutine(platform::Component& owner, platform::Routine routine) {
  // 0 tells the caller that nothing was started.
  if (!routine.valid() || owner.gameObject().destroyed()) return 0;
  const platform::RoutineId id = nextRoutineId_++;
  RoutineEntry& entry = routines_[id];
  entry.owner = &owner;
  entry.routine = std::move(routine);
  // The first step runs inside this call, up to the routine's first wait, so the routine may be
  // finished and erased before the id is returned.
  resumeRoutine(id);
  return id;  // stopping a routine that has already ended does nothing
}

void SimEngine::stopRoutine(platform::RoutineId id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  // A routine stopped from within its own step is still executing, so it is only flagged;
  // resumeRoutine erases it once the step returns.
  if (it->second.running) {
    it->second.stopRequested = true;
  } else {
    routines_.erase(it);
  }
}

void SimEngine::resumeRoutine(platform::RoutineId id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  it->second.running = true;
  it->second.routine.resume();
  // The step may have started other routines (the map node stays valid) or stopped this one.
  it = routines_.find(id);
  if (it == routines_.end()) return;
  RoutineEntry& entry = it->second;
  entry.running = false;
  if (entry.stopRequested || entry.routine.done()) {
    routines_.erase(it);
    return;
  }
  // The next wait counts from the end of this step, on the clock that its kind asks for.
  entry.suspendFrame = frame_;
  entry.waitStart = entry.routine.wait().kind == platform::RoutineWait::Kind::RealSeconds
                        ? clock_.realtimeSinceStartup()
                        : clock_.time();
}

void SimEngine::invoke(platform::Component& owner, double delaySeconds,
                       std::function<void()> call) {
  if (owner.gameObject().destroyed() || !call) return;
  // A negative delay counts as zero. The sequence number keeps keys distinct when several calls
  // fall due at the same time.
  addInvoke(TimeKey{clock_.time() + std::max(0.0, delaySeconds), nextSequence_++},
            InvokeEntry{&owner.gameObject(), std::move(call)});
}

// Reuses a map node kept by dropInvoke when there is one, which saves an allocation. The key can
// be rewritten because the node is outside the map.
void SimEngine::addInvoke(TimeKey key, InvokeEntry entry) {
  if (spareInvokes_.empty()) {
    invokes_.emplace(key, std::move(entry));
    return;
  }
  InvokeMap::node_type node = std::move(spareInvokes_.back());
  spareInvokes_.pop_back();
  node.key() = key;
  node.mapped() = std::move(entry);
  invokes_.insert(std::move(node));
}

SimEngine::InvokeMap::iterator SimEngine::dropInvoke(InvokeMap::iterator it) {
  // Taken first, since after extract `it` no longer belongs to the map. Once kSpareNodes are kept,
  // a further node is freed on return.
  const auto next = std::next(it);
  InvokeMap::node_type node = invokes_.extract(it);
  if (spareInvokes_.size() < kSpareNodes) {
    node.mapped() = InvokeEntry{};  // lets go of what the call holds
    spareInvokes_.push_back(std::move(node));
  }
  return next;
}

void SimEngine::moveTo(platform::GameObject& object, platform::Vec3 target, double duration,
                       platform::Ease ease, std::function<void()> onComplete) {
  if (object.destroyed()) return;
  const auto running = std::find_if(movements_.begin(), movements_.end(),
                                    [&object](const Movement& m) { return m.object == &object; });
  // An object has one movement at a time; the replaced one ends where it is, without its
  // onComplete.
  if (running != movements_.end()) movements_.erase(running);
  Movement& m = movements_.emplace_back();
  m.id = nextSequence_++;
  m.object = &object;
  m.from = object.localPosition();
  // The target is a world position but the movement runs in local ones: with the parent at x = 10,
  // a target of x = 15 becomes 5.
  m.to = object.parent() != nullptr ? target - object.parent()->worldPosition() : target;
  m.duration = std::max(0.0, duration);
  m.startTime = clock_.time();
  m.ease = ease;
  m.onComplete = std::move(onComplete);
}

}  // namespace sim
