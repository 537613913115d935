#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>

#include "app/Scenario.h"
#include "app/play/PlayOptions.h"

namespace app {

// One launch of the app in the desktop window: the same engine, scenes and simulated services
// as `gunsim run`, stepped by the wall clock, drawn, heard and played with mouse and keyboard.
class PlaySession {
 public:
  static constexpr int kPortraitWidth = 720;
  static constexpr int kPortraitHeight = 1280;

  // `interrupted`: asked every drawn frame; true ends the session as a closed window does.
  PlaySession(Scenario scenario, PlayOptions options, std::filesystem::path assetsDir,
              std::function<bool()> interrupted = {});

  // The host's clock: where a phone's clock stands when the player opens the app.
  struct HostClock {
    std::int64_t utcMillis = 0;
    int utcOffsetMinutes = 0;
    static HostClock Now();
  };
  // The same launch as `gunsim run` (device, services, scenes, timed actions) with no run time
  // of its own (the window's wall clock drives the frames), the phone held as the window is,
  // and its clock the host's where the scenario names none: sessions kept in one data
  // directory then follow each other in time, as launches of a phone's app do.
  static Scenario LaunchScenario(const Scenario& scenario, const PlayOptions& options,
                                 const HostClock& host);
  ~PlaySession();

  // Runs until the window closes, the app quits or the exit time; the exit status
  // (Cli::kNoWindow when the window cannot be opened).
  int run(std::ostream& out, std::ostream& err);

 private:
  Scenario scenario_;
  PlayOptions options_;
  std::filesystem::path assetsDir_;
  std::function<bool()> interrupted_;
};

}  // namespace app
