#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

// ISO 8601 times as scenarios write them: "YYYY-MM-DDTHH:MM:SS" with optional fraction of a
// second, then "Z" or an offset "+HH:MM" / "-HH:MM".
class IsoTime {
 public:
  // Milliseconds since 1970-01-01T00:00:00Z, or none when the text is not such a time.
  static std::optional<std::int64_t> parseUtcMillis(std::string_view text);
};

}  // namespace app
