#pragma once

#include <optional>
#include <string_view>

#include "analytics/LTVData.h"

// The LTV document: {"ltvjson": {...five thresholds...}}.
struct RootObject {
  std::optional<LTVData> ltvjson;

  // The document in `text`, or none when it is not a JSON object. A member of the wrong type
  // makes the whole document unusable (none), so a broken document never zeroes a threshold.
  static std::optional<RootObject> parse(std::string_view text);
};
