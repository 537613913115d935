#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/sim/Trace.h"

namespace sim {

// A stored setting: int, float or string.
using PrefValue = std::variant<std::int32_t, float, std::string>;

// The JSON of a value as the `prefs` trace record shows it.
Json prefValueJson(const PrefValue& value);

}  // namespace sim
