#pragma once

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace platform {

// A Remote Config value as the service keeps it: text, readable as the type the caller asks for.
// A reading that does not fit the text answers none, so the caller chooses its fallback. The
// static value of a key with no value anywhere reads as false, 0 and an empty text.
class FirebaseRemoteConfigValue {
 public:
  enum class Source { Static, Default, Remote };

  FirebaseRemoteConfigValue() = default;
  FirebaseRemoteConfigValue(std::string text, Source source)
      : text_(std::move(text)), source_(source) {}

  Source source() const { return source_; }
  const std::string& asString() const { return text_; }

  // "true"/"1"/"yes"/"on" or "false"/"0"/"no"/"off"/"" (any case).
  std::optional<bool> asBool() const {
    std::string lower = text_;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true" || lower == "1" || lower == "yes" || lower == "on") return true;
    if (lower == "false" || lower == "0" || lower == "no" || lower == "off" || lower.empty()) {
      return false;
    }
    return std::nullopt;
  }

  // A whole decimal number that fits 64 bits.
  std::optional<std::int64_t> asLong() const {
    if (isEmptyStatic()) return 0;
    std::int64_t value = 0;
    const char* end = text_.data() + text_.size();
    const auto [ptr, ec] = std::from_chars(text_.data(), end, value);
    if (ec != std::errc() || ptr != end || text_.empty()) return std::nullopt;
    return value;
  }

  // A finite decimal number.
  std::optional<double> asDouble() const {
    if (isEmptyStatic()) return 0.0;
    double value = 0;
    const char* end = text_.data() + text_.size();
    const auto [ptr, ec] = std::from_chars(text_.data(), end, value);
    if (ec != std::errc() || ptr != end || text_.empty() || !std::isfinite(value)) {
      return std::nullopt;
    }
    return value;
  }

 private:
  bool isEmptyStatic() const { return source_ == Source::Static && text_.empty(); }
  std::string text_;
  Source source_ = Source::Static;
};

}  // namespace platform
