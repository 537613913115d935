#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>

#include "app/ActionPlayer.h"
#include "app/AppServices.h"
#include "app/DataDir.h"
#include "app/Scenario.h"

namespace sim {
class SimEngine;
struct TraceRecord;
}  // namespace sim

namespace app {

// One launch of the app on the simulated device, played as a scenario says: the device set up
// from the scenario, the stored settings it names present before launch, the app's scenes, the
// player's actions at their times, and `runFor` seconds of device time (less when the app quits).
class GunsimApp {
 public:
  struct Setup {
    std::filesystem::path dataDir;      // empty: stored settings in memory only
    std::filesystem::path assetsDir;    // the app's assets/ folder
    std::ostream* traceSink = nullptr;  // every trace record as a JSON line, as it happens
    std::function<void(const sim::TraceRecord&)> observer;
    bool keepRecords = true;  // false: the trace is only streamed (long runs)
    // The app's scene settings; empty: assets/app.json with the scenario's `app` overrides
    // (a problem there throws std::invalid_argument).
    std::optional<AppSettings> settings;
    // Headless: a web request is waited for, so its answer comes on the next frame however
    // fast the simulated time runs; a window paced in real time polls it frame by frame.
    bool waitForWebReplies = false;
    // Asked after every simulated second: true ends the run there (the user interrupted it).
    std::function<bool()> interrupted;
  };

  GunsimApp(const Scenario& scenario, Setup setup);
  ~GunsimApp();
  GunsimApp(const GunsimApp&) = delete;
  GunsimApp& operator=(const GunsimApp&) = delete;

  // Launches the app and plays the scenario to its end (or until interrupted).
  void run();
  bool wasInterrupted() const { return wasInterrupted_; }
  // The scenario's actions the run ended before (timed after its last frame, or after a quit).
  std::size_t actionsNotReached() const { return scenario_.actions.size() - actionsPerformed_; }

  sim::SimEngine& engine() { return *engine_; }
  // The simulated user in front of the ads: what is on screen, and the window's clicks on it.
  sim::SimAdUser& adUser() { return services_->adUser(); }
  sim::SimScreen& screen() { return services_->screen(); }
  // The remote configuration's cache file, when some write of it failed this launch.
  std::optional<LostWrite> lostCacheWrites() const;

 private:
  void seedPrefs();
  void registerScenes();
  void scheduleActions();

  const Scenario scenario_;
  std::unique_ptr<sim::SimEngine> engine_;
  std::unique_ptr<AppServices> services_;
  std::unique_ptr<ActionPlayer> player_;
  std::function<bool()> interrupted_;
  bool wasInterrupted_ = false;
  std::size_t actionsPerformed_ = 0;
};

}  // namespace app
