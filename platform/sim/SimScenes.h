#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Scenes.h"
#include "platform/sim/SimSceneLoad.h"

namespace platform {
class Engine;
class Logger;
}  // namespace platform

namespace sim {

class SimClock;
class Trace;

// Scene bookkeeping: the registered scene builders, the loads in flight (activated in the order
// they were started; a load waiting for its activation holds back the later ones), the active
// scene and the scene-loaded listeners. The engine performs the activation itself.
class SimScenes : public platform::Scenes {
 public:
  using Builder = std::function<void(platform::Engine&)>;

  SimScenes(Trace& trace, platform::Logger& log, const SimClock& clock, double loadSeconds);

  // Scenes. loadAsync traces `scene` {name, event: "loadStarted"}; an unknown name logs the
  // error "Scenes: unknown scene: <name>" and answers a load that never finishes.
  std::shared_ptr<platform::SceneLoad> loadAsync(const std::string& name,
                                                 bool allowActivation) override;
  const std::string& activeScene() const override { return active_; }
  int addSceneLoadedListener(Listener listener) override;
  void removeSceneLoadedListener(int id) override;

  // Engine side.
  void registerScene(const std::string& name, Builder builder);
  bool hasScene(const std::string& name) const { return builders_.count(name) != 0; }
  const Builder* builder(const std::string& name) const;
  // The first pending load when it is loaded and allowed to activate (removed from the queue).
  std::shared_ptr<SimSceneLoad> takeReadyLoad();
  void setActiveScene(const std::string& name) { active_ = name; }
  // Calls the listeners (in the order they were added) with the scene's name.
  void notifyLoaded(const std::string& name);

 private:
  Trace& trace_;
  platform::Logger& log_;
  const SimClock& clock_;
  double loadSeconds_;
  std::map<std::string, Builder> builders_;
  std::deque<std::shared_ptr<SimSceneLoad>> pending_;
  std::string active_;
  std::map<int, Listener> listeners_;
  int nextListener_ = 1;
};

}  // namespace sim
