/*
 * Keeps scene loads in a first-in, first-out queue between the caller who starts them and the
 * engine that activates them. loadAsync queues a load, takeReadyLoad hands it over once it is due
 * and allowed, and notifyLoaded then tells the listeners.
 */
#include "platform/sim/SimScenes.h"

#include "platform/Logger.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/Trace.h"

namespace sim {

SimScenes::SimScenes(Trace& trace, platform::Logger& log, const SimClock& clock, double loadSeconds)
    : trace_(trace), log_(log), clock_(clock), loadSeconds_(loadSeconds) {}

std::shared_ptr<platform::SceneLoad> SimScenes::loadAsync(const std::string& name,
                                                          bool allowActivation) {
  const bool known = hasScene(name);
  auto load = std::make_shared<SimSceneLoad>(
      name, clock_, clock_.realtimeSinceStartup() + loadSeconds_, known, allowActivation);
  // An unknown scene is never queued; at the head it would block all later loads for good.
  if (!known) {
    log_.error("Scenes: unknown scene: " + name);
    return load;
  }
  if (trace_.enabled()) {
    Json members = Json::object();
    members["name"] = name;
    members["event"] = "loadStarted";
    trace_.add("scene", std::move(members));
  }
  pending_.push_back(load);
  return load;
}

int SimScenes::addSceneLoadedListener(Listener listener) {
  // Ids only grow, so the map's key order is the order of adding.
  int id = nextListener_++;
  listeners_[id] = std::move(listener);
  return id;
}

void SimScenes::removeSceneLoadedListener(int id) {
  listeners_.erase(id);
}

void SimScenes::registerScene(const std::string& name, Builder builder) {
  builders_[name] = std::move(builder);
}

const SimScenes::Builder* SimScenes::builder(const std::string& name) const {
  auto it = builders_.find(name);
  return it == builders_.end() ? nullptr : &it->second;
}

std::shared_ptr<SimSceneLoad> SimScenes::takeReadyLoad() {
  if (pending_.empty()) return nullptr;
  auto& head = pending_.front();
  if (!head->loaded() || !head->allowActivation()) return nullptr;
  // Copied before the pop, because head refers to the queue's own element and would dangle after
  // it.
  auto load = head;
  pending_.pop_front();
  return load;
}

void SimScenes::notifyLoaded(const std::string& name) {
  // A listener may add or remove listeners; the ones present now are called.
  std::vector<int> ids;
  for (const auto& [id, listener] : listeners_) ids.push_back(id);
  for (int id : ids) {
    // Looked up again for each id, since an earlier listener may have removed this one.
    auto it = listeners_.find(id);
    if (it == listeners_.end()) continue;
    // The copy keeps the function alive if the listener removes itself while running.
    Listener copy = it->second;
    copy(name);
  }
}

}  // namespace sim
