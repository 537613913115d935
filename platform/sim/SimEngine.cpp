#include "platform/sim/SimEngine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/sim/ComponentOrder.h"
#include "platform/sim/MemoryPrefs.h"
#include "platform/sim/SqlitePrefs.h"

// One tick, in this order (docs/ARCHITECTURE.md keeps the same list):
//   1. due inputs (scenario actions, pointer events, focus, reachability) - also in background
//   2. due answers of outside services (only in a frame with focus)
//   3. start() of components enabled since the last frame
//   4. update() of every started, active and enabled component, in creation order (from a
//      list the engine keeps as components are enabled, disabled and destroyed)
//   5. routines whose wait has ended, then due delayed calls (and delayed destroys)
//   6. movements over time, 2D bodies, activation of a ready scene
//   7. clocks: real time by the tick, game time by tick x time scale (only with focus)
// Objects destroyed during the tick are freed at its end.

namespace sim {

namespace {

constexpr double kEpsilon = 1e-9;
constexpr float kGravity = -9.81f;

double ease(platform::Ease kind, double f) {
  f = std::clamp(f, 0.0, 1.0);
  if (kind == platform::Ease::CubicOut) {
    const double inv = 1.0 - f;
    return 1.0 - inv * inv * inv;
  }
  return f;
}

std::unique_ptr<platform::Prefs> makePrefs(const SimOptions& options, platform::Logger& log,
                                           Trace& trace) {
  if (options.dataDir.empty()) return std::make_unique<MemoryPrefs>(&trace);
  return std::make_unique<SqlitePrefs>(options.dataDir, log, &trace);
}

}  // namespace

SimEngine::SimEngine(SimOptions options)
    : options_(std::move(options)),
      trace_(options_.traceEnabled),
      clock_(options_.fps, options_.utcStartMillis, options_.utcOffsetMinutes),
      log_(trace_),
      audio_(trace_),
      device_([this] { requestQuit(); }, options_.online),
      random_(options_.seed),
      resources_(options_.assetsDir / "Resources", log_),
      android_(trace_),
      scenes_(trace_, log_, clock_, options_.sceneLoadSeconds),
      prefs_(makePrefs(options_, log_, trace_)) {
  if (options_.fps <= 0) options_.fps = 60;
  updateTracePosition();
}

SimEngine::~SimEngine() {
  // Nothing after the run reaches the trace, but every object still gets its destroy hooks so
  // that the Instance() pointers of its components are cleared.
  trace_.setSink(nullptr);
  trace_.setEnabled(false);
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    platform::GameObject& object = *objects_[i];
    if (!object.destroyed() && object.parent() == nullptr) destroyNow(object);
  }
  routines_.clear();
  invokes_.clear();
  movements_.clear();
  spareInvokes_.clear();
  answers_.clear();
  inputs_.clear();
  components_.clear();
  pendingStart_.clear();
  hooks_.clear();
  activeBodies_.clear();
  objects_.clear();
}

// ---- Driving.

void SimEngine::schedule(double realTime, std::function<void()> action) {
  inputs_.emplace(TimeKey{realTime, nextSequence_++}, std::move(action));
}

void SimEngine::deliverLater(double realSecondsDelay, std::function<void()> answer) {
  answers_.emplace(TimeKey{realTime() + std::max(0.0, realSecondsDelay), nextSequence_++},
                   std::move(answer));
}

void SimEngine::setFocus(bool focus) {
  playerHere_ = focus;
  applyFocus();
}

void SimEngine::coverApp(bool covered) {
  covers_ = std::max(0, covers_ + (covered ? 1 : -1));
  applyFocus();
}

void SimEngine::applyFocus() {
  const bool focus = playerHere_ && covers_ == 0;
  if (device_.hasFocus() == focus) return;
  device_.setFocusFlag(focus);
  for (std::size_t i = 0; i < components_.size(); ++i) {
    platform::Component* c = components_[i];
    if (c->lifecycle().awoken && c->isActiveAndEnabled()) c->onApplicationFocus(focus);
  }
}

void SimEngine::registerScene(const std::string& name, SimScenes::Builder builder) {
  scenes_.registerScene(name, std::move(builder));
}

void SimEngine::loadFirstScene(const std::string& name) {
  if (!scenes_.hasScene(name)) {
    log_.error("Scenes: unknown scene: " + name);
    return;
  }
  activateScene(name);
}

void SimEngine::runFrame() {
  tick(1.0);
}

void SimEngine::runFrameWithDelta(double seconds) {
  tick(std::max(0.0, seconds) * options_.fps);
}

void SimEngine::runFor(double realSeconds) {
  runUntil(realTime() + realSeconds);
}

void SimEngine::runUntil(double target) {
  const double targetTicks = target * options_.fps;
  while (!quitRequested_ && clock_.realTicks() + kEpsilon < targetTicks) runFrame();
}

void SimEngine::tick(double frameTicks) {
  if (quitRequested_) return;
  clock_.setFrameTicks(frameTicks);
  const bool frameRuns = device_.hasFocus();
  if (frameRuns) beginFrame();
  updateTracePosition();

  // What the last frame brought (a scene's objects) starts before this frame's taps reach it:
  // a button binds its click in its start.
  if (frameRuns) {
    inFrame_ = true;
    runStarts();
    inFrame_ = false;
  }
  if (!quitRequested_) runInputs();
  if (frameRuns && !quitRequested_) {
    inFrame_ = true;
    // A quit ends the frame at the step that asked for it: nothing after it runs or is traced.
    deliverAnswers();
    if (!quitRequested_) runStarts();
    if (!quitRequested_) runUpdates();
    if (!quitRequested_) runRoutines();
    if (!quitRequested_) runInvokes();
    if (!quitRequested_) runMovements();
    if (!quitRequested_) runPhysics();
    if (!quitRequested_) activateReadyScene();
    inFrame_ = false;
  }

  clock_.advanceReal();
  if (frameRuns) clock_.advanceGame();
  freeDestroyed();
  // What happens between ticks (a test, the runner) is recorded at the time reached.
  updateTracePosition();
}

void SimEngine::beginFrame() {
  ++frame_;
  clock_.countFrame();
}

void SimEngine::updateTracePosition() {
  trace_.setPosition(frame_, clock_.realTenThousandths());
}

double SimEngine::nextTickInputTime() const {
  return inInputs_ ? realTime() + 2 * kEpsilon : realTime();
}

void SimEngine::runInputs() {
  // One at a time: an input may schedule another one that is already due.
  while (!inputs_.empty() && !quitRequested_) {
    auto it = inputs_.begin();
    if (it->first.first > realTime() + kEpsilon) break;
    auto action = std::move(it->second);
    inputs_.erase(it);
    inInputs_ = true;
    if (action) action();
    inInputs_ = false;
  }
}

void SimEngine::deliverAnswers() {
  // Only answers posted before this step: one posted now arrives on a later frame.
  const std::uint64_t postedBefore = nextSequence_;
  const double now = realTime() + kEpsilon;
  std::vector<TimeKey>& due = dueAnswers_;
  due.clear();
  for (const auto& [key, answer] : answers_) {
    if (key.first > now) break;
    if (key.second < postedBefore) due.push_back(key);
  }
  for (const auto& key : due) {
    auto it = answers_.find(key);
    if (it == answers_.end()) continue;
    auto answer = std::move(it->second);
    answers_.erase(it);
    if (answer) answer();
    if (quitRequested_) return;
  }
}

void SimEngine::runStarts() {
  // Components enabled by a start() get theirs in the same step.
  // The two lists swap places, so a steady frame allocates nothing.
  while (!pendingStart_.empty()) {
    std::vector<platform::Component*>& batch = startBatch_;
    batch.clear();
    batch.swap(pendingStart_);
    std::sort(batch.begin(), batch.end(), CreatedEarlier);
    for (platform::Component* c : batch) {
      auto& life = c->lifecycle();
      if (life.started || !c->isActiveAndEnabled()) continue;
      life.started = true;
      // Listed before its start, which may disable it again.
      if (life.enableNotified) addHook(*c);
      c->start();
      if (quitRequested_) return;
    }
  }
}

void SimEngine::runUpdates() {
  // Hooks may enable, disable or destroy components, changing hooks_ under the walk. The next
  // to run is always the first listed after the one that ran last in creation order, as in a
  // walk of every component: one enabled behind it waits for the next frame.
  std::uint64_t seenChanges = hookChanges_;
  for (std::size_t i = 0; i < hooks_.size();) {
    platform::Component* c = hooks_[i];
    assert(c->lifecycle().started && c->lifecycle().enableNotified && c->isActiveAndEnabled());
    const unsigned long long order = c->lifecycle().order;
    c->update();
    if (quitRequested_) return;
    if (hookChanges_ == seenChanges) {
      ++i;
      continue;
    }
    seenChanges = hookChanges_;
    const auto next = std::upper_bound(hooks_.begin(), hooks_.end(), order,
                                       [](unsigned long long o, const platform::Component* h) {
                                         return o < h->lifecycle().order;
                                       });
    i = static_cast<std::size_t>(next - hooks_.begin());
  }
}

void SimEngine::runRoutines() {
  std::vector<platform::RoutineId>& due = dueRoutines_;
  due.clear();
  const double gameNow = clock_.time() + kEpsilon;
  const double realNow = realTime() + kEpsilon;
  for (const auto& [id, entry] : routines_) {
    if (entry.running || entry.stopRequested || entry.suspendFrame >= frame_) continue;
    const auto& wait = entry.routine.wait();
    switch (wait.kind) {
      case platform::RoutineWait::Kind::NextFrame:
        due.push_back(id);
        break;
      case platform::RoutineWait::Kind::GameSeconds:
        if (gameNow >= entry.waitStart + wait.seconds) due.push_back(id);
        break;
      case platform::RoutineWait::Kind::RealSeconds:
        if (realNow >= entry.waitStart + wait.seconds) due.push_back(id);
        break;
    }
  }
  for (platform::RoutineId id : due) {
    resumeRoutine(id);
    if (quitRequested_) return;
  }
}

void SimEngine::runInvokes() {
  // Calls added by a call wait for the next frame: they carry a later sequence number. A call
  // may drop any other, so after each one the walk goes on from the key it had.
  const double now = clock_.time() + kEpsilon;
  const std::uint64_t addedBefore = nextSequence_;
  auto it = invokes_.begin();
  while (it != invokes_.end() && it->first.first <= now) {
    if (it->first.second >= addedBefore) {
      ++it;
      continue;
    }
    const TimeKey key = it->first;
    auto call = std::move(it->second.call);
    dropInvoke(it);
    if (call) call();
    if (quitRequested_) return;
    it = invokes_.upper_bound(key);
  }
}

void SimEngine::runMovements() {
  // Movements started during the walk (a completion starting the next one) have larger ids and
  // begin on the next frame. A completion may end any other, so after one the walk goes on
  // from the id it had.
  if (movements_.empty()) return;
  const std::uint64_t lastId = movements_.back().id;
  const double now = clock_.time();
  std::size_t i = 0;
  while (i < movements_.size() && movements_[i].id <= lastId) {
    Movement& m = movements_[i];
    const double elapsed = now - m.startTime;
    const bool finished = elapsed + kEpsilon >= m.duration;
    const double f = finished ? 1.0 : ease(m.ease, elapsed / m.duration);
    m.object->setLocalPosition(m.from + (m.to - m.from) * static_cast<float>(f));
    if (!finished) {
      ++i;
      continue;
    }
    const std::uint64_t id = m.id;
    auto onComplete = std::move(m.onComplete);
    movements_.erase(movements_.begin() + static_cast<std::ptrdiff_t>(i));
    if (onComplete) onComplete();
    if (quitRequested_) return;
    const auto next =
        std::upper_bound(movements_.begin(), movements_.end(), id,
                         [](std::uint64_t done, const Movement& later) { return done < later.id; });
    i = static_cast<std::size_t>(next - movements_.begin());
  }
}

void SimEngine::runPhysics() {
  const auto dt = static_cast<float>(clock_.deltaTime());
  for (platform::Rigidbody2D* body : activeBodies_) {
    assert(body->isActiveAndEnabled());
    platform::Vec2 v = body->velocity();
    v.y += kGravity * body->gravityScale() * dt;
    body->setVelocity(v);
    // A parent only translates, so a move in the world is the same move in the parent's space.
    platform::GameObject& object = body->gameObject();
    const platform::Vec3 p = object.localPosition();
    object.setLocalPosition({p.x + v.x * dt, p.y + v.y * dt, p.z});
    object.setRotationZ(object.rotationZ() + body->angularVelocity() * dt);
  }
}

void SimEngine::activateReadyScene() {
  auto load = scenes_.takeReadyLoad();
  if (!load) return;
  activateScene(load->sceneName());
  load->markDone();
}

void SimEngine::activateScene(const std::string& name) {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    platform::GameObject& object = *objects_[i];
    if (!object.destroyed() && object.parent() == nullptr && !object.survivesSceneLoad()) {
      destroyNow(object);
    }
  }
  scenes_.setActiveScene(name);
  if (trace_.enabled()) {
    Json members = Json::object();
    members["name"] = name;
    members["event"] = "activated";
    trace_.add("scene", std::move(members));
  }
  if (const auto* builder = scenes_.builder(name)) {
    auto build = *builder;  // a builder may register scenes
    build(*this);
  }
  scenes_.notifyLoaded(name);
}

void SimEngine::freeDestroyed() {
  if (!anyDestroyed_) return;
  anyDestroyed_ = false;
  auto gone = [](const platform::Component* c) { return c->gameObject().destroyed(); };
  components_.erase(std::remove_if(components_.begin(), components_.end(), gone),
                    components_.end());
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone),
                      pendingStart_.end());
  objects_.erase(
      std::remove_if(objects_.begin(), objects_.end(),
                     [](const std::unique_ptr<platform::GameObject>& o) { return o->destroyed(); }),
      objects_.end());
}

void SimEngine::requestQuit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  quitTime_ = realTime();
  if (trace_.enabled()) trace_.add("quit");
}

}  // namespace sim
