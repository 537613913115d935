#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/ActionReader.h"
#include "app/Scenario.h"

namespace app {

// Turns a scenario file into a checked Scenario. Never throws and never touches anything but
// the file it reads: any input that is not a usable scenario gives one line of error text
// "<file>: <field>: <what was expected>".
class ScenarioLoader {
 public:
  struct Result {
    std::optional<Scenario> scenario;
    std::string error;  // set when scenario is empty
    bool ok() const { return scenario.has_value(); }
  };

  // Deeper nesting than this is refused before parsing, so no input can exhaust the stack.
  static constexpr int kMaxDepth = 64;
  static constexpr std::uintmax_t kMaxFileBytes = 16 * 1024 * 1024;

  static Result loadFile(const std::filesystem::path& file,
                         const ActionReader::CallCheck& checkCall = {});
  // `label` names the input in the error line (the file name as given).
  static Result parse(std::string_view text, const std::string& label,
                      const ActionReader::CallCheck& checkCall = {});
};

}  // namespace app
