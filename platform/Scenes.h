#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// A scene loading in the background. Its activation waits until allowed.
class SceneLoad {
 public:
  virtual ~SceneLoad() = default;
  virtual const std::string& sceneName() const = 0;
  // Loading has finished (the scene may still wait for its activation).
  virtual bool loaded() const = 0;
  // The scene has been activated.
  virtual bool isDone() const = 0;
  virtual bool allowActivation() const = 0;
  virtual void setAllowActivation(bool allow) = 0;
};

class Scenes {
 public:
  virtual ~Scenes() = default;
  // Starts loading a scene in the background. The returned load stays valid after activation.
  // An unknown scene name is logged as an error and the load never finishes.
  virtual std::shared_ptr<SceneLoad> loadAsync(const std::string& name, bool allowActivation) = 0;
  virtual const std::string& activeScene() const = 0;
  // Called after a scene was activated, with its name.
  using Listener = std::function<void(const std::string&)>;
  virtual int addSceneLoadedListener(Listener listener) = 0;
  virtual void removeSceneLoadedListener(int id) = 0;
};

}  // namespace platform
