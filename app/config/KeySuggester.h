#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace app {

// The known key an unknown one was most likely meant to be. Case-insensitive edit distance;
// a key too far from every known one gets no suggestion rather than a random one.
class KeySuggester {
 public:
  static std::optional<std::string_view> closest(std::string_view key,
                                                 const std::vector<std::string_view>& known);
};

}  // namespace app
