// Reading and deriving the shipped ads configuration: the reader's local read of "AdsConfig"
// (parse, network flags, Configs settings handed over).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "bench/BenchPaths.h"
#include "monetisation/PlaceholderReader.h"
#include "monetisation/RootParser.h"
#include "platform/Resources.h"

namespace {

// Serves the shipped text from memory, so the figure is the reader's and not the disk's.
class ShippedText : public platform::Resources {
 public:
  ShippedText() {
    std::ifstream in(bench::assetsDir() / "Resources" / "AdsConfig.json");
    std::stringstream text;
    text << in.rdbuf();
    text_ = text.str();
  }
  std::optional<std::string> loadText(const std::string&) override { return text_; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

void BM_ReadAndDeriveShippedAdsConfig(benchmark::State& state) {
  ShippedText resources;
  AdType applied;
  for (auto _ : state) {
    PlaceholderReader reader;
    reader.setServices({.resources = &resources,
                        .engineLog = nullptr,
                        .prefs = nullptr,
                        .facadeLog = nullptr,
                        .canCheckCountryForAds = nullptr,
                        .applyConfigs = [&applied](const AdType& config) { applied = config; }});
    reader.getfromFile();
    if (!reader.root) state.SkipWithError("the shipped configuration was refused");
    benchmark::DoNotOptimize(reader.areInterAdmob);
    benchmark::DoNotOptimize(applied);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(resources.text().size()));
}
BENCHMARK(BM_ReadAndDeriveShippedAdsConfig)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
