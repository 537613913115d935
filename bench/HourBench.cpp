// One simulated hour of play (assets/hour.json) in-process, with the trace off.
#include <benchmark/benchmark.h>

#include "app/GunsimApp.h"
#include "bench/BenchPaths.h"
#include "platform/sim/SimEngine.h"

namespace {

void BM_OneHourTraceOff(benchmark::State& state) {
  const app::Scenario scenario = bench::loadScenario(bench::assetsDir() / "hour.json");
  std::int64_t frames = 0;
  double simulated = 0;
  for (auto _ : state) {
    app::GunsimApp::Setup setup;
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
}
BENCHMARK(BM_OneHourTraceOff)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
