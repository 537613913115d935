#pragma once

#include <filesystem>

#include "app/Scenario.h"

namespace bench {

inline std::filesystem::path assetsDir() {
  return GUNSIM_ASSETS_DIR;
}

// A shipped scenario, loaded and checked as `gunsim run` does; aborts when it is unusable.
app::Scenario loadScenario(const std::filesystem::path& file);

}  // namespace bench
