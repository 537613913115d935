// A steady-state frame of the gun screen with auto fire held, side by side with a frame of the
// same number of empty per-frame hooks. Heap allocations are counted by AllocationCounter.cpp.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/GunsimApp.h"
#include "app/ScenarioLoader.h"
#include "bench/AllocationCounter.h"
#include "bench/BenchPaths.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/sim/SimEngine.h"

namespace {

// AK-74 on auto (the menu is up at about 6 s), finger down from 9 s, after the interstitial of
// the gun choice has closed (a finger cannot reach the game under it); by 40 s it has fired and
// reloaded, and what the gun choice started (the app-open ads' 15-second pause) is over.
constexpr const char* kHeldAutoFire = R"({"runFor": 40, "ads": {"closeAfter": 0.5}, "actions": [
  {"at": 7, "do": "tapGun", "gun": 11},
  {"at": 8, "do": "fireMode", "mode": "auto"},
  {"at": 9, "do": "pointerDown"}]})";
// The same gun screen with the finger never down: what the screen costs before any shot.
constexpr const char* kIdle = R"({"runFor": 40, "ads": {"closeAfter": 0.5}, "actions": [
  {"at": 7, "do": "tapGun", "gun": 11},
  {"at": 8, "do": "fireMode", "mode": "auto"}]})";

std::unique_ptr<app::GunsimApp> gunScreen(bool firing) {
  auto loaded = app::ScenarioLoader::parse(firing ? kHeldAutoFire : kIdle, "gun-screen");
  app::GunsimApp::Setup setup;
  setup.assetsDir = bench::assetsDir();
  auto gunsim = std::make_unique<app::GunsimApp>(*loaded.scenario, std::move(setup));
  gunsim->run();
  // The frames measured must be the gun screen as asked, not a menu that missed the taps.
  sim::Trace& trace = gunsim->engine().trace();
  const bool recentShots = trace.count("sound", [](const sim::TraceRecord& r) {
    return r.t() > 38 && r["event"] == "play";
  }) != 0;
  if (recentShots != firing || trace.count("input", [](const sim::TraceRecord& r) {
        return r["result"] == "missing";
      }) != 0) {
    std::fprintf(stderr, "the gun screen is not %s at the end of the warm-up\n",
                 firing ? "firing" : "idle");
    std::abort();
  }
  trace.clear();
  trace.setEnabled(false);
  return gunsim;
}

// Components whose update runs every frame: active, enabled and with an update of their own.
int perFrameHooks(sim::SimEngine& engine) {
  int hooks = 0;
  for (const platform::GameObject* object : engine.objects()) {
    for (const auto& component : object->components()) {
      hooks += component->lifecycle().framed && component->isActiveAndEnabled();
    }
  }
  return hooks;
}

// Allocations are counted over a fixed run of frames outside the timed loop: the benchmark
// library allocates a few times for every run of its own loop, which is not the frame's doing.
// GUNSIM_COUNTED_FRAMES changes their number (bench/frame-instructions.sh counts instructions
// per frame from two runs that differ only in it).
int countedFrames() {
  const char* set = std::getenv("GUNSIM_COUNTED_FRAMES");
  const int frames = set != nullptr ? std::atoi(set) : 100000;
  return frames > 0 ? frames : 100000;
}

double allocationsPerFrame(sim::SimEngine& engine) {
  const int frames = countedFrames();
  const std::uint64_t before = bench::allocationCount();
  for (int i = 0; i < frames; ++i) engine.runFrame();
  return static_cast<double>(bench::allocationCount() - before) / frames;
}

void countPerFrame(benchmark::State& state, double allocations, int hooks) {
  state.counters["allocs_per_frame"] = allocations;
  state.counters["hooks"] = hooks;
}

void gunScreenFrames(benchmark::State& state, bool firing) {
  auto gunsim = gunScreen(firing);
  sim::SimEngine& engine = gunsim->engine();
  const int hooks = perFrameHooks(engine);
  const double allocations = allocationsPerFrame(engine);
  const std::size_t soundsBefore = engine.audio().eventCount();
  for (auto _ : state) engine.runFrame();
  countPerFrame(state, allocations, hooks);
  state.counters["sounds_per_frame"] =
      benchmark::Counter(static_cast<double>(engine.audio().eventCount() - soundsBefore) /
                         static_cast<double>(state.iterations()));
}

void BM_GunScreenAutoFireFrame(benchmark::State& state) {
  gunScreenFrames(state, true);
}

void BM_GunScreenIdleFrame(benchmark::State& state) {
  gunScreenFrames(state, false);
}

class EmptyHook : public platform::Component {
 public:
  void update() override { benchmark::DoNotOptimize(this); }
};

void BM_EmptyHooksFrame(benchmark::State& state) {
  const int hooks = static_cast<int>(state.range(0));
  sim::SimEngine engine;
  engine.trace().setEnabled(false);
  engine.registerScene("Empty", [hooks](platform::Engine& e) {
    for (int i = 0; i < hooks; ++i) e.createObject("Hook").addComponent<EmptyHook>();
  });
  engine.loadFirstScene("Empty");
  engine.runFrame();
  const double allocations = allocationsPerFrame(engine);
  for (auto _ : state) engine.runFrame();
  countPerFrame(state, allocations, perFrameHooks(engine));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // The baseline gets exactly as many hooks as the gun screen runs.
  const int hooks = perFrameHooks(gunScreen(true)->engine());
  benchmark::RegisterBenchmark("BM_GunScreenAutoFireFrame", BM_GunScreenAutoFireFrame);
  benchmark::RegisterBenchmark("BM_GunScreenIdleFrame", BM_GunScreenIdleFrame);
  benchmark::RegisterBenchmark("BM_EmptyHooksFrame", BM_EmptyHooksFrame)->Arg(hooks);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
