#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Effects.h"
#include "platform/Engine.h"
#include "platform/sim/SimAndroid.h"
#include "platform/sim/SimAudio.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDevice.h"
#include "platform/sim/SimLogger.h"
#include "platform/sim/SimOptions.h"
#include "platform/sim/SimRandom.h"
#include "platform/sim/SimResources.h"
#include "platform/sim/SimScenes.h"
#include "platform/sim/Trace.h"

namespace sim {

// The deterministic simulated engine and device. Time moves only when the owner drives it
// (runFrame, runFor, runUntil); each tick is 1/fps seconds of device real time. The frame order
// is written at the top of SimEngine.cpp (and in docs/ARCHITECTURE.md).
//
// Typical test:
//   sim::SimEngine engine(options);
//   engine.registerScene("Menu", [](platform::Engine& e) { ... create objects ... });
//   engine.loadFirstScene("Menu");
//   engine.runFor(0.7);
//   EXPECT_EQ(engine.trace().count("sound"), 1);
class SimEngine : public platform::Engine {
 public:
  explicit SimEngine(SimOptions options = {});
  ~SimEngine() override;
  SimEngine(const SimEngine&) = delete;
  SimEngine& operator=(const SimEngine&) = delete;

  // ---- platform::Engine services (covariant where a sim type is handy for tests).
  SimClock& clock() override { return clock_; }
  SimScenes& scenes() override { return scenes_; }
  SimResources& resources() override { return resources_; }
  platform::Prefs& prefs() override { return *prefs_; }
  SimAndroid& android() override { return android_; }
  SimLogger& log() override { return log_; }
  SimAudio& audio() override { return audio_; }
  SimDevice& device() override { return device_; }
  SimRandom& random() override { return random_; }

  // ---- platform::Engine objects and time-based work.
  platform::GameObject& createObject(std::string name,
                                     platform::GameObject* parent = nullptr) override;
  // Now: the object and its children, parent first (pre-order); for each object, each component
  // in order gets onDisable (if onEnable ran) then onDestroy; its routines, delayed calls and
  // movements end; it is detached from its parent and marked destroyed. The memory is freed at
  // the end of the current tick, so pointers held during a frame stay valid until then.
  // With a delay: the same, at step 5 of the first frame whose game time has reached it.
  void destroy(platform::GameObject& object, double delaySeconds = 0) override;
  void forEachComponent(const std::function<void(platform::Component&)>& visit) override;
  platform::GameObject* findObject(const std::string& name) override;
  platform::RoutineId startRoutine(platform::Component& owner, platform::Routine routine) override;
  void stopRoutine(platform::RoutineId id) override;
  void invoke(platform::Component& owner, double delaySeconds, std::function<void()> call) override;
  // A new movement of an object replaces the one it had (the old onComplete is not called).
  void moveTo(platform::GameObject& object, platform::Vec3 target, double duration,
              platform::Ease ease, std::function<void()> onComplete) override;
  void componentAdded(platform::Component& component) override;
  void activeChanged(platform::GameObject& object) override;
  void enabledChanged(platform::Component& component) override;

  // ---- Driving the simulation.
  // One tick of 1/fps real seconds: a whole frame when the app has focus, otherwise a background
  // tick (scheduled inputs only; real time goes on). Does nothing after a quit.
  void runFrame();
  // One tick of `seconds` real seconds (the window front end's variable step).
  void runFrameWithDelta(double seconds);
  // Ticks until real time has advanced by `realSeconds` (or the app quit).
  void runFor(double realSeconds);
  // Ticks until real time >= `realTime` (or the app quit).
  void runUntil(double realTime);
  // Device real time since launch, seconds.
  double realTime() const { return clock_.realtimeSinceStartup(); }
  double frameSeconds() const { return 1.0 / options_.fps; }
  // The app called Device::quit (a `quit` record was traced); the run ends.
  bool quitRequested() const { return quitRequested_; }
  // Where the run ended: the quit's moment, or now (the clock has gone on past the last frame).
  double endTime() const { return quitRequested_ ? quitTime_ : realTime(); }

  // Inputs: `action` runs at step 1 of the first tick whose real time >= `realTime` (also in the
  // background), in order of time, then of scheduling.
  void schedule(double realTime, std::function<void()> action);
  // The earliest time to schedule an input for the next tick: now between ticks and during a
  // frame; just after now while this tick's inputs run, which would otherwise take it too.
  double nextTickInputTime() const;
  // Answers of outside services: `answer` is due `realSecondsDelay` real seconds from now (the
  // delay runs on in the background) and is delivered at step 2 of the first frame with focus
  // at or after that time, in order of due time, then of posting; never inside the call that
  // posted it (posted during step 2 -> a later frame).
  void deliverLater(double realSecondsDelay, std::function<void()> answer);

  // Focus: calls onApplicationFocus(focus) on every awoken component that is active and enabled
  // (creation order), when the focus changes. Without focus no frame runs. The app has it while
  // the player is in it (setFocus) and nothing covers it (coverApp): the two are kept apart, so
  // a player who leaves during an ad is still away when the ad ends.
  void setFocus(bool focus);
  // Another app's screen over this one (a full-screen ad, the review sheet) comes or goes.
  void coverApp(bool covered);
  bool hasFocus() const { return device_.hasFocus(); }
  // The player is in the app (or in the ad or sheet over it), not away.
  bool playerHere() const { return playerHere_; }
  void setOnline(bool online) { device_.setOnline(online); }
  void setAcceleration(platform::Vec3 acceleration) { device_.setAcceleration(acceleration); }

  // Scenes: register the builders by name (the builder creates the scene's objects), then
  // activate the first scene at once (before frame 1): traced `scene` activated, listeners run.
  void registerScene(const std::string& name, SimScenes::Builder builder);
  void loadFirstScene(const std::string& name);

  Trace& trace() { return trace_; }
  const SimOptions& options() const { return options_; }
  // Live objects (not destroyed), in creation order.
  std::vector<platform::GameObject*> objects() const;
  std::size_t routineCount() const { return routines_.size(); }
  std::size_t pendingInvokeCount() const { return invokes_.size(); }
  std::size_t movementCount() const { return movements_.size(); }

 private:
  void applyFocus();
  struct RoutineEntry {
    platform::Component* owner = nullptr;
    platform::Routine routine;
    double waitStart = 0;           // game or real time at suspension
    std::int64_t suspendFrame = 0;  // frame number at suspension
    bool running = false;
    bool stopRequested = false;
  };
  struct InvokeEntry {
    platform::GameObject* object = nullptr;
    std::function<void()> call;
  };
  struct Movement {
    std::uint64_t id = 0;  // in the order they were started
    platform::GameObject* object = nullptr;
    platform::Vec3 from;  // local positions: the way is in the parent's space
    platform::Vec3 to;
    double duration = 0;
    double startTime = 0;  // game time
    platform::Ease ease = platform::Ease::Linear;
    std::function<void()> onComplete;
  };
  using TimeKey = std::pair<double, std::uint64_t>;  // (due time, sequence)
  using InvokeMap = std::map<TimeKey, InvokeEntry>;

  void tick(double frameTicks);
  void beginFrame();
  void runInputs();
  void deliverAnswers();
  void runStarts();
  void runUpdates();
  void runRoutines();
  void runInvokes();
  void runMovements();
  void runPhysics();
  void activateReadyScene();
  void activateScene(const std::string& name);
  void freeDestroyed();
  void updateTracePosition();
  void resumeRoutine(platform::RoutineId id);
  void refreshComponent(platform::Component& component);
  void refreshObject(platform::GameObject& object);
  void addInvoke(TimeKey key, InvokeEntry entry);
  InvokeMap::iterator dropInvoke(InvokeMap::iterator it);
  void addHook(platform::Component& component);
  void removeHook(platform::Component& component);
  void addBody(platform::Component& component);
  void removeBody(platform::Component& component);
  void destroyNow(platform::GameObject& object);
  void requestQuit();
  void awaken(platform::Component& component);
  void collectSubtree(platform::GameObject& root, std::vector<platform::GameObject*>& out);

  SimOptions options_;
  Trace trace_;
  SimClock clock_;
  SimLogger log_;
  SimAudio audio_;
  SimDevice device_;
  SimRandom random_;
  SimResources resources_;
  SimAndroid android_;
  SimScenes scenes_;
  std::unique_ptr<platform::Prefs> prefs_;

  std::vector<std::unique_ptr<platform::GameObject>> objects_;
  std::vector<platform::Component*> components_;    // creation order
  std::vector<platform::Component*> pendingStart_;  // enabled, waiting for their start
  std::vector<platform::Component*> startBatch_;    // runStarts' scratch list
  // Started, active and enabled: the components whose update runs, in creation order.
  std::vector<platform::Component*> hooks_;
  // Counts changes of hooks_, so that runUpdates knows when to find its place again.
  std::uint64_t hookChanges_ = 0;
  // Active and enabled 2D bodies, in creation order.
  std::vector<platform::Rigidbody2D*> activeBodies_;
  bool anyDestroyed_ = false;
  unsigned long long nextObjectId_ = 1;
  unsigned long long nextComponentOrder_ = 1;

  std::map<platform::RoutineId, RoutineEntry> routines_;
  platform::RoutineId nextRoutineId_ = 1;
  InvokeMap invokes_;
  // A handful at a time, kept in start order: a list that keeps its capacity is cheaper to
  // change than map nodes.
  std::vector<Movement> movements_;
  // Map nodes of ended delayed calls, reused by the next ones so that steady play allocates
  // nothing (at most kSpareNodes are kept).
  std::vector<InvokeMap::node_type> spareInvokes_;
  static constexpr std::size_t kSpareNodes = 64;
  // Scratch lists of the frame steps, kept so that their capacity stays.
  std::vector<TimeKey> dueAnswers_;
  std::vector<platform::RoutineId> dueRoutines_;
  std::map<TimeKey, std::function<void()>> inputs_;
  std::map<TimeKey, std::function<void()>> answers_;
  std::uint64_t nextSequence_ = 1;

  std::int64_t frame_ = 0;  // frames begun
  bool inFrame_ = false;
  bool inInputs_ = false;  // an input of step 1 is running
  bool quitRequested_ = false;
  bool playerHere_ = true;
  int covers_ = 0;
  double quitTime_ = 0;
};

}  // namespace sim
