#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include "platform/GameObject.h"
#include "platform/sim/SimEngine.h"
#include "screens/CountrySpecificConditions.h"

// One launch of the app with the country conditions in its first scene, pointed at `baseUrl`.
class CountryLaunch {
 public:
  explicit CountryLaunch(std::string baseUrl, sim::SimOptions options = {},
                         platform::HttpLimits limits = {})
      : engine(std::move(options)) {
    engine.registerScene("Boot", [baseUrl, limits](platform::Engine& e) {
      auto& conditions = e.createObject("Country").addComponent<CountrySpecificConditions>();
      conditions.CountryLookupBaseUrl = baseUrl;
      conditions.lookupLimits = limits;
    });
  }

  void start() { engine.loadFirstScene("Boot"); }

  // Runs frames until no routine is left (the lookup has ended); false when it never ends.
  // The short sleep lets the loopback server's thread answer between frames.
  bool runUntilLookupEnds() {
    engine.runFrame();
    for (int i = 0; i < 30000 && engine.routineCount() > 0; ++i) {
      engine.runFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return engine.routineCount() == 0;
  }

  // Log lines of `level` that start with `prefix`.
  std::vector<std::string> lines(const std::string& prefix, const std::string& level = "") const {
    std::vector<std::string> out;
    for (const auto& line : engine.log().lines()) {
      if ((level.empty() || line.level == level) && line.text.rfind(prefix, 0) == 0) {
        out.push_back(line.text);
      }
    }
    return out;
  }

  mutable sim::SimEngine engine;
};
