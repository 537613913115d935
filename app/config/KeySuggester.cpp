#include "app/config/KeySuggester.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace app {
namespace {

char lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::size_t distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const std::size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + cost});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::optional<std::string_view> KeySuggester::closest(std::string_view key,
                                                      const std::vector<std::string_view>& known) {
  // Keys in real documents are short; a pathological one is not worth quadratic work.
  constexpr std::size_t kLongestCompared = 256;
  if (key.size() > kLongestCompared) return std::nullopt;
  std::optional<std::string_view> best;
  std::size_t bestDistance = 0;
  for (std::string_view candidate : known) {
    const std::size_t d = distance(key, candidate);
    if (!best || d < bestDistance) {
      best = candidate;
      bestDistance = d;
    }
  }
  // About a third of the key may be wrong (at least two letters): typos, not other words.
  const std::size_t allowed = std::max<std::size_t>(2, key.size() / 3);
  if (!best || bestDistance > allowed) return std::nullopt;
  return best;
}

}  // namespace app
