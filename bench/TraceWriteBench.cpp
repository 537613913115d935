// Writing the trace to a file: the run's most common records (Android calls of the torch and
// vibrator, sounds), built and streamed as the simulated services do.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/sim/Trace.h"

namespace {

void BM_TraceRecordsToFile(benchmark::State& state) {
  const auto file = std::filesystem::temp_directory_path() / "gunsim-bench-trace.jsonl";
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  sim::Trace trace;
  trace.setKeepRecords(false);
  trace.setSink(&out);
  const std::string source = "Weapon_11_A";
  std::int64_t frame = 0;
  for (auto _ : state) {
    ++frame;
    trace.setPosition(frame, frame * 167);
    sim::Json android = sim::Json::object();
    android["class"] = "com.gunsim.app.TorchPlugin";
    android["method"] = "turnOn";
    android["args"] = sim::Json::array();
    trace.add("android", std::move(android));
    sim::Json sound = sim::Json::object();
    sound["clip"] = "fire_ak";
    sound["source"] = source;
    sound["event"] = "play";
    trace.add("sound", std::move(sound));
  }
  out.flush();
  if (!out) state.SkipWithError("writing the trace file failed");
  state.SetItemsProcessed(state.iterations() * 2);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
  out.close();
  std::filesystem::remove(file);
}
BENCHMARK(BM_TraceRecordsToFile)->MinTime(1);

}  // namespace

BENCHMARK_MAIN();
