#pragma once

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A value inside the scenario together with its path ("actions[3].gun"), read with a type
// check. Every failed check throws ScenarioError naming the path and what was expected.
class JsonField {
 public:
  using Json = nlohmann::ordered_json;

  JsonField(const Json& value, std::string path) : value_(&value), path_(std::move(path)) {}

  const Json& json() const { return *value_; }
  const std::string& path() const { return path_; }

  // The member `key` of this object, or none when absent. Requires an object.
  std::optional<JsonField> find(const std::string& key) const;
  // The member `key`, which must be present.
  JsonField require(const std::string& key) const;
  JsonField element(std::size_t index) const;
  std::string memberPath(const std::string& key) const;

  void expectObject(std::string_view what = "an object") const;
  void expectArray(std::string_view what = "an array") const;
  // Every member of this object is one of `allowed`; else the first other one is an error.
  void onlyMembers(std::initializer_list<std::string_view> allowed) const;
  void onlyMembers(const std::vector<std::string_view>& allowed) const;

  bool asBool() const;
  // An integer (no fraction) in [min, max].
  std::int64_t asInteger(std::int64_t min, std::int64_t max) const;
  int asInt(int min, int max) const { return static_cast<int>(asInteger(min, max)); }
  // A finite number in [min, max].
  double asNumber(double min, double max) const;
  // Seconds: a finite number from 0 to `max`.
  double asSeconds(double max = kMaxSeconds) const { return asNumber(0, max); }
  std::string asString() const;
  std::string asOneOf(std::initializer_list<std::string_view> choices) const;

  [[noreturn]] void fail(const std::string& expected) const;

  // No time in a scenario may be later than a day: a run is bounded.
  static constexpr double kMaxSeconds = 86400;

 private:
  const Json* value_;
  std::string path_;
};

// "a", "b" or "c" with quotes, for error messages.
std::string QuotedChoices(std::initializer_list<std::string_view> choices);
std::string QuotedChoices(const std::vector<std::string_view>& choices);

}  // namespace app
