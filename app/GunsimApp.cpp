/*
 * Sets up one launch from a scenario and plays it. The constructor builds the engine, connects the
 * trace, stores the scenario's settings, then builds the services and the player on top of them;
 * run() registers scenes, queues the actions and advances simulated time. The three parts refer to
 * one another, so the order in which they are built and destroyed matters.
 */
#include "app/GunsimApp.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "platform/sim/SimAdUser.h"
#include "platform/sim/SimEngine.h"
#include "platform/sim/SimFirebase.h"
#include "screens/LaunchState.h"
#include "screens/LayoutNames.h"
#include "screens/MainMenuScene.h"
#include "screens/SplashScene.h"

namespace app {

namespace {

sim::SimOptions OptionsFor(const Scenario& s, const GunsimApp::Setup& setup) {
  sim::SimOptions o;
  o.fps = s.fps;
  o.seed = s.seed;
  o.dataDir = setup.dataDir;
  o.assetsDir = setup.assetsDir;
  o.utcStartMillis = s.device.utcStartMillis;
  o.utcOffsetMinutes = s.device.utcOffsetMinutes;
  o.online = s.device.online;
  return o;
}

}  // namespace

GunsimApp::GunsimApp(const Scenario& scenario, Setup setup)
    : scenario_(scenario), interrupted_(std::move(setup.interrupted)) {
  // The play switches and counters are process-wide; a launch starts from their launch values.
  ResetLaunchState();
  engine_ = std::make_unique<sim::SimEngine>(OptionsFor(scenario, setup));
  sim::Trace& trace = engine_->trace();
  // Opening the device may already have traced (a stored-settings file moved aside).
  for (const auto& record : trace.records()) {
    // The sink and observer are attached further down, so earlier records are handed over here by
    // hand; attaching them before this loop would not deliver those records.
    if (setup.traceSink != nullptr) *setup.traceSink << record.line() << '\n';
    if (setup.observer) setup.observer(record);
  }
  // Clearing has to follow the loop above, which still reads the stored records.
  if (!setup.keepRecords) {
    trace.clear();
    trace.setKeepRecords(false);
  }
  trace.setSink(setup.traceSink);
  if (setup.observer) trace.addObserver(setup.observer);
  seedPrefs();
  std::optional<AppSettings> settings = std::move(setup.settings);
  if (!settings) {
    std::string error;
    settings = AppServices::ReadSettings(scenario_, setup.assetsDir, "scenario", error);
    if (!settings) throw std::invalid_argument(error);
  }
  // Uses interrupted_ because setup.interrupted was moved from in the initialiser list.
  services_ = std::make_unique<AppServices>(*engine_, scenario_, std::move(*settings),
                                            setup.waitForWebReplies, interrupted_);
  player_ = std::make_unique<ActionPlayer>(*engine_, &services_->adUser());
}

// Left to themselves the members would be destroyed in reverse order of declaration, services
// before engine, so the order is spelt out.
GunsimApp::~GunsimApp() {
  // The engine first: its pending answers and its objects' last hooks reach the services.
  player_.reset();
  engine_.reset();
  services_.reset();
}

void GunsimApp::seedPrefs() {
  // These settings were on the device before launch: nobody in this run wrote them.
  sim::Trace& trace = engine_->trace();
  const bool wasEnabled = trace.enabled();
  // Tracing is switched off for the writes and then put back to its earlier state, which need not
  // have been on.
  trace.setEnabled(false);
  platform::Prefs& prefs = engine_->prefs();
  for (const auto& [key, value] : scenario_.prefs) {
    std::visit(
        [&prefs, &key = key](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::int32_t>) {
            prefs.setInt(key, v);
          } else if constexpr (std::is_same_v<T, float>) {
            prefs.setFloat(key, v);
          } else {
            // Anything that is neither a 32-bit integer nor a float ends up here, so a new kind of
            // value in the variant would need its own branch.
            prefs.setString(key, v);
          }
        },
        value);
  }
  trace.setEnabled(wasEnabled);
}

std::optional<LostWrite> GunsimApp::lostCacheWrites() const {
  const sim::SimFirebaseCache& cache = services_->firebase().remoteConfig().cache();
  if (!cache.lostWrites()) return std::nullopt;
  return LostWrite{cache.path(), cache.firstLoss()};
}

void GunsimApp::registerScenes() {
  engine_->registerScene(layout::kSplashScene,
                         [services = services_->splashServices()](platform::Engine& engine) {
                           BuildSplashScene(engine, services);
                         });
  engine_->registerScene(layout::kMainMenuScene, BuildMainMenuScene);
}

void GunsimApp::scheduleActions() {
  for (const ScenarioAction& action : scenario_.actions) {
    // The action is captured by reference, which holds because scenario_ is this object's own
    // constant copy and outlives the engine.
    engine_->schedule(action.at, [this, &action] {
      ++actionsPerformed_;
      player_->perform(action);
    });
  }
}

void GunsimApp::run() {
  registerScenes();
  scheduleActions();
  engine_->loadFirstScene(layout::kSplashScene);
  // Loading the first scene may already end the app; the actions then stay counted as not reached.
  if (engine_->quitRequested()) return;
  const double end = engine_->realTime() + scenario_.runFor;
  if (!interrupted_) {
    engine_->runUntil(end);
    return;
  }
  // The same frames as one run to the end, in steps of a simulated second.
  for (double next = engine_->realTime() + 1;; next += 1) {
    engine_->runUntil(std::min(next, end));
    if (next >= end || engine_->quitRequested()) return;
    if (interrupted_()) {
      wasInterrupted_ = true;
      return;
    }
  }
}

}  // namespace app
