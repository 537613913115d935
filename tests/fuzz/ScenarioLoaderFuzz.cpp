// A scenario file as `gunsim run` reads it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/ScenarioLoader.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto result = app::ScenarioLoader::parse(text, "fuzz.json");
  // Refused with one line naming the input, or accepted with no error.
  FUZZ_CHECK(result.ok() == result.error.empty());
  if (!result.ok()) {
    FUZZ_CHECK(result.error.rfind("fuzz.json: ", 0) == 0);
    FUZZ_CHECK(result.error.find('\n') == std::string::npos);
  } else {
    const auto& actions = result.scenario->actions;
    for (std::size_t i = 1; i < actions.size(); ++i) FUZZ_CHECK(actions[i - 1].at <= actions[i].at);
  }
  return 0;
}
