#pragma once

#include <string>

#include "platform/Scenes.h"

namespace sim {

class SimClock;

// A background scene load: loaded once the real clock reaches its ready time (never, for an
// unknown scene); activated by the engine at step 6 of a frame once allowed.
class SimSceneLoad : public platform::SceneLoad {
 public:
  SimSceneLoad(std::string name, const SimClock& clock, double readyAtRealTime, bool known,
               bool allowActivation);

  const std::string& sceneName() const override { return name_; }
  bool loaded() const override;
  bool isDone() const override { return done_; }
  bool allowActivation() const override { return allow_; }
  void setAllowActivation(bool allow) override { allow_ = allow; }

  bool known() const { return known_; }
  void markDone() { done_ = true; }

 private:
  std::string name_;
  const SimClock& clock_;
  double readyAt_;
  bool known_;
  bool allow_;
  bool done_ = false;
};

}  // namespace sim
