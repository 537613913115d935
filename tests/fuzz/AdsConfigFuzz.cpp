// The ads configuration as the app reads it: the parser, the flag derivation, section lookups,
// the remote replacement and the `config check` tool on the same text.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/config/ConfigCheck.h"
#include "app/config/ConfigJsonReport.h"
#include "app/config/ConfigTextReport.h"
#include "monetisation/PlaceholderReader.h"
#include "monetisation/RootParser.h"
#include "platform/sim/MemoryPrefs.h"
#include "tests/fuzz/AdsConfigTreeReader.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const auto parsed = RootParser::parse(text);
  // The reader is a pure function of the text.
  FUZZ_CHECK(parsed.has_value() == RootParser::parse(text).has_value());
  // Read from the parser's events, it is exactly what the whole document tree gives.
  FUZZ_CHECK(parsed == ReadAdsConfigAsTree(text));

  sim::MemoryPrefs prefs;
  prefs.setInt("IsRussia", 1);
  int configsApplied = 0;
  PlaceholderReader reader;
  reader.setServices({.resources = nullptr,
                      .engineLog = nullptr,
                      .prefs = &prefs,
                      .facadeLog = [](const std::string&) {},
                      .canCheckCountryForAds = [] { return true; },
                      .applyConfigs = [&](const AdType&) { ++configsApplied; }});
  reader.TraverseRoot(parsed);
  reader.root = parsed;
  for (int p = 0; p < kPlaceholderCount; ++p) {
    const auto section = reader.getPlceHolderObj(static_cast<Placeholders>(p));
    FUZZ_CHECK(!section || parsed.has_value());
  }
  for (auto name : {"BannerAds", "Mrect", "OpenAds", "RVInters", "Configs", ""}) {
    (void)reader.getPlceHolderObj(std::string_view(name));
  }
  // A refused remote document never removes the configuration already held.
  const bool held = reader.root.has_value();
  reader.setRemoteJson(text);
  FUZZ_CHECK(!held || reader.root.has_value());

  // The checking tool refuses exactly what the reader refuses.
  const auto report = app::ConfigCheck::check(text);
  FUZZ_CHECK(report.accepted == parsed.has_value());
  FUZZ_CHECK((report.errors() > 0) == !report.accepted);
  FUZZ_CHECK(report.derived.has_value() == report.accepted);
  std::ostringstream out;
  app::ConfigTextReport::print(report, "fuzz", out);
  // As `config check --json` prints it: a quoted ill-formed byte is replaced, never thrown on.
  (void)app::ConfigJsonReport::build(report, "fuzz")
      .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return 0;
}
