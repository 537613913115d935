#include "platform/sim/SimEngine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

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

// ---- Objects.

platform::GameObject& SimEngine::createObject(std::string name, platform::GameObject* parent) {
  objects_.push_back(
      std::make_unique<platform::GameObject>(*this, std::move(name), nextObjectId_++));
  platform::GameObject& object = *objects_.back();
  if (parent != nullptr && !parent->destroyed()) object.setParent(parent);
  return object;
}

void SimEngine::componentAdded(platform::Component& component) {
  component.lifecycle().order = nextComponentOrder_++;
  components_.push_back(&component);
  component.lifecycle().body = dynamic_cast<platform::Rigidbody2D*>(&component) != nullptr;
  if (component.gameObject().activeInHierarchy()) awaken(component);
}

void SimEngine::awaken(platform::Component& component) {
  auto& life = component.lifecycle();
  if (!life.awoken) {
    life.awoken = true;
    component.awake();
  }
  refreshComponent(component);
}

// Brings onEnable/onDisable in line with the component's current state.
void SimEngine::refreshComponent(platform::Component& component) {
  auto& life = component.lifecycle();
  if (component.gameObject().destroyed()) return;
  const bool active = component.isActiveAndEnabled();
  if (active && !life.enableNotified) {
    life.enableNotified = true;
    if (life.started) addHook(component);
    if (life.body) addBody(component);
    component.onEnable();
    if (!life.started) pendingStart_.push_back(&component);
  } else if (!active && life.enableNotified) {
    life.enableNotified = false;
    removeHook(component);
    if (life.body) removeBody(component);
    component.onDisable();
  }
}

namespace {

bool earlier(const platform::Component* a, const platform::Component* b) {
  return a->lifecycle().order < b->lifecycle().order;
}

}  // namespace

void SimEngine::addHook(platform::Component& component) {
  if (!component.lifecycle().framed) return;
  const auto at = std::lower_bound(hooks_.begin(), hooks_.end(), &component, earlier);
  if (at != hooks_.end() && *at == &component) return;
  hooks_.insert(at, &component);
  ++hookChanges_;
}

void SimEngine::removeHook(platform::Component& component) {
  if (!component.lifecycle().framed) return;  // never listed
  const auto at = std::lower_bound(hooks_.begin(), hooks_.end(), &component, earlier);
  if (at == hooks_.end() || *at != &component) return;
  hooks_.erase(at);
  ++hookChanges_;
}

void SimEngine::addBody(platform::Component& component) {
  auto* body = static_cast<platform::Rigidbody2D*>(&component);
  const auto at = std::lower_bound(activeBodies_.begin(), activeBodies_.end(), body, earlier);
  if (at == activeBodies_.end() || *at != body) activeBodies_.insert(at, body);
}

void SimEngine::removeBody(platform::Component& component) {
  auto* body = static_cast<platform::Rigidbody2D*>(&component);
  const auto at = std::lower_bound(activeBodies_.begin(), activeBodies_.end(), body, earlier);
  if (at != activeBodies_.end() && *at == body) activeBodies_.erase(at);
}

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
    if (active && !c.lifecycle().awoken) {
      awaken(c);
    } else {
      refreshComponent(c);
    }
  }
}

void SimEngine::enabledChanged(platform::Component& component) {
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
  addInvoke(TimeKey{clock_.time() + delaySeconds, nextSequence_++},
            InvokeEntry{target, [this, target] { destroyNow(*target); }});
}

void SimEngine::destroyNow(platform::GameObject& object) {
  if (object.destroyed()) return;
  std::vector<platform::GameObject*> subtree;
  collectSubtree(object, subtree);
  for (auto* o : subtree) {
    if (o->destroyed()) continue;
    for (std::size_t i = 0; i < o->components().size(); ++i) {
      platform::Component& c = *o->components()[i];
      auto& life = c.lifecycle();
      if (life.enableNotified) {
        life.enableNotified = false;
        removeHook(c);
        if (life.body) removeBody(c);
        c.onDisable();
      }
      if (life.awoken) c.onDestroy();
    }
    o->markDestroyed();
  }
  anyDestroyed_ = true;
  object.detachFromParent();

  auto dead = [](const platform::GameObject* o) { return o == nullptr || o->destroyed(); };
  for (auto it = routines_.begin(); it != routines_.end();) {
    if (dead(&it->second.owner->gameObject())) {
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
  std::erase_if(movements_, [&dead](const Movement& m) { return dead(m.object); });
}

void SimEngine::forEachComponent(const std::function<void(platform::Component&)>& visit) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    platform::Component* c = components_[i];
    if (!c->gameObject().destroyed()) visit(*c);
  }
}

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

// ---- Time-based work.

platform::RoutineId SimEngine::startRoutine(platform::Component& owner, platform::Routine routine) {
  if (!routine.valid() || owner.gameObject().destroyed()) return 0;
  const platform::RoutineId id = nextRoutineId_++;
  RoutineEntry& entry = routines_[id];
  entry.owner = &owner;
  entry.routine = std::move(routine);
  resumeRoutine(id);
  return id;  // stopping a routine that has already ended does nothing
}

void SimEngine::stopRoutine(platform::RoutineId id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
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
  entry.suspendFrame = frame_;
  entry.waitStart = entry.routine.wait().kind == platform::RoutineWait::Kind::RealSeconds
                        ? clock_.realtimeSinceStartup()
                        : clock_.time();
}

void SimEngine::invoke(platform::Component& owner, double delaySeconds,
                       std::function<void()> call) {
  if (owner.gameObject().destroyed() || !call) return;
  addInvoke(TimeKey{clock_.time() + std::max(0.0, delaySeconds), nextSequence_++},
            InvokeEntry{&owner.gameObject(), std::move(call)});
}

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
  if (running != movements_.end()) movements_.erase(running);
  Movement& m = movements_.emplace_back();
  m.id = nextSequence_++;
  m.object = &object;
  m.from = object.localPosition();
  m.to = object.parent() != nullptr ? target - object.parent()->worldPosition() : target;
  m.duration = std::max(0.0, duration);
  m.startTime = clock_.time();
  m.ease = ease;
  m.onComplete = std::move(onComplete);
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
    std::sort(batch.begin(), batch.end(), earlier);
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
