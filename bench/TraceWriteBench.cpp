// Writing the trace to a file: a held-fire shot's records as the run writes them (the sound, the
// Android calls of the vibrator and the torch), with an observer reading each record as the
// runner's summary does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/sim/Trace.h"

namespace {

// Builds the value of one "android" record; args is taken by value and moved in, so a temporary
// array is not copied.
sim::Json AndroidCall(const char* cls, const char* method, sim::Json args) {
  sim::Json call = sim::Json::object();
  call["class"] = cls;
  call["method"] = method;
  call["args"] = std::move(args);
  return call;
}

void BM_TraceRecordsToFile(benchmark::State& state) {
  const auto file = std::filesystem::temp_directory_path() / "gunsim-bench-trace.jsonl";
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // Declared after out, so it is destroyed first and the stream it is given below outlives it.
  sim::Trace trace;
  trace.setKeepRecords(false);
  trace.setSink(&out);
  std::int64_t androidCalls = 0;
  trace.addObserver([&androidCalls](const sim::TraceRecord& record) {
    if (record.type == "android") ++androidCalls;
  });
  const std::string source = "Weapon_11_A";
  const char* kPlayer = "com.gunsim.engine.GamePlayer";
  std::int64_t frame = 0;
  for (auto _ : state) {
    ++frame;
    // The position moves on with each pass, to 167 for frame 1 and 334 for frame 2, so passes do
    // not repeat one position.
    trace.setPosition(frame, frame * 167);
    // Built anew in each pass because add() is handed it by move; the timing therefore includes
    // building the JSON.
    sim::Json sound = sim::Json::object();
    sound["clip"] = "fire_ak";
    sound["source"] = source;
    sound["event"] = "play";
    trace.add("sound", std::move(sound));
    trace.add("android", AndroidCall(kPlayer, "get:currentActivity", sim::Json::array()));
    trace.add("android", AndroidCall("android.app.Activity", "getSystemService",
                                     sim::Json::array({"vibrator"})));
    trace.add("android", AndroidCall("android.os.Vibrator", "vibrate", sim::Json::array({90})));
    trace.add("android", AndroidCall(kPlayer, "get:currentActivity", sim::Json::array()));
    trace.add("android",
              AndroidCall("com.myflashlight.flashlightlib.Flashlight", "on",
                          sim::Json::array({sim::Json{{"object", "android.app.Activity"}}})));
  }
  // Flushing first lets the check below see a failed write of buffered data, and lets file_size()
  // count those bytes.
  out.flush();
  if (!out) state.SkipWithError("writing the trace file failed");
  // Five of the six records in a pass are "android", so 10 passes must give 50.
  if (androidCalls != state.iterations() * 5) state.SkipWithError("the observer missed records");
  state.SetItemsProcessed(state.iterations() * 6);
  // The size of the whole file, not of one pass; opening with trunc keeps an earlier run's bytes
  // out.
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
  out.close();
  std::filesystem::remove(file);
}
BENCHMARK(BM_TraceRecordsToFile)->MinTime(1);

}  // namespace

BENCHMARK_MAIN();
