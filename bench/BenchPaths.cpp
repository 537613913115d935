/*
 * Turns a scenario file into a Scenario returned by value, printing the loader's error before
 * aborting if loading fails.
 */
#include "bench/BenchPaths.h"

#include <cstdio>
#include <cstdlib>

#include "app/ScenarioLoader.h"

namespace bench {

app::Scenario loadScenario(const std::filesystem::path& file) {
  auto loaded = app::ScenarioLoader::loadFile(file);
  if (!loaded.ok()) {
    std::fprintf(stderr, "%s\n", loaded.error.c_str());
    std::abort();
  }
  return *loaded.scenario;
}

}  // namespace bench
