// One simulated hour of play (assets/hour.json) in-process, with the trace off: with the stored
// settings in memory, and in a data directory as `gunsim run` keeps them (each write synced to
// the disk, so that figure depends on the disk as much as on the program).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/GunsimApp.h"
#include "bench/BenchPaths.h"
#include "platform/sim/SimEngine.h"

namespace {

void OneHour(benchmark::State& state, bool storedSettings) {
  const app::Scenario scenario = bench::loadScenario(bench::assetsDir() / "hour.json");
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("gunsim-bench-hour-" + std::to_string(::getpid()));
  std::int64_t frames = 0;
  double simulated = 0;
  for (auto _ : state) {
    if (storedSettings) {
      state.PauseTiming();
      std::filesystem::remove_all(dataDir);  // each hour is a first launch
      std::filesystem::create_directories(dataDir);
      state.ResumeTiming();
    }
    app::GunsimApp::Setup setup;
    if (storedSettings) setup.dataDir = dataDir;
    setup.assetsDir = bench::assetsDir();
    setup.keepRecords = false;
    app::GunsimApp gunsim(scenario, std::move(setup));
    gunsim.engine().trace().setEnabled(false);
    gunsim.run();
    frames += gunsim.engine().trace().frame();
    simulated += gunsim.engine().realTime();
  }
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  // Wall seconds per frame, and simulated seconds per wall second.
  state.counters["per_frame"] = benchmark::Counter(
      static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["x_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  std::filesystem::remove_all(dataDir);
}

void BM_OneHourTraceOff(benchmark::State& state) {
  OneHour(state, false);
}
void BM_OneHourTraceOffStoredSettings(benchmark::State& state) {
  OneHour(state, true);
}
BENCHMARK(BM_OneHourTraceOff)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_OneHourTraceOffStoredSettings)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
