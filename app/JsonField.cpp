/*
 * Reads JSON values with checks and reports failures by their place in the scenario. Navigation
 * through find, require and element returns new JsonField objects that extend the path, while the
 * as... readers check type and range before converting. Failed checks throw ScenarioError, mostly
 * through fail(), which adds a short description of the value found.
 */
#include "app/JsonField.h"

#include <fmt/format.h>

#include <cmath>

#include "app/ScenarioError.h"

namespace app {

namespace {

// What a value is, for "got ..." in messages.
std::string Describe(const JsonField::Json& value) {
  switch (value.type()) {
    case JsonField::Json::value_t::null:
      return "null";
    case JsonField::Json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case JsonField::Json::value_t::string: {
      std::string text = value.get<std::string>();
      // The cut is made at 40 bytes and may split a UTF-8 character. The replace handler below
      // puts a substitute there, where the default handler would throw while the message is being
      // built.
      if (text.size() > 40) text = text.substr(0, 40) + "...";
      return JsonField::Json(text).dump(-1, ' ', true, JsonField::Json::error_handler_t::replace);
    }
    case JsonField::Json::value_t::object:
      return "an object";
    case JsonField::Json::value_t::array:
      return "an array";
    default:
      return value.dump(-1, ' ', true, JsonField::Json::error_handler_t::replace);
  }
}

}  // namespace

std::string QuotedChoices(std::initializer_list<std::string_view> choices) {
  return QuotedChoices(std::vector<std::string_view>(choices));
}

std::string QuotedChoices(const std::vector<std::string_view>& choices) {
  std::string out;
  std::size_t i = 0;
  for (auto choice : choices) {
    // For three choices, the second is preceded by a comma and the last by " or ".
    if (i > 0) out += (i + 1 == choices.size()) ? " or " : ", ";
    out += fmt::format("\"{}\"", choice);
    ++i;
  }
  return out;
}

void JsonField::fail(const std::string& expected) const {
  // This throws in all cases, which is why asInteger and asOneOf can end in fail() without
  // returning a value.
  throw ScenarioError(path_, fmt::format("expected {}, got {}", expected, Describe(*value_)));
}

std::string JsonField::memberPath(const std::string& key) const {
  // The root has an empty path, so its member is plain "device" and not ".device"; one level down
  // it becomes "device.online".
  return path_.empty() ? key : path_ + "." + key;
}

std::optional<JsonField> JsonField::find(const std::string& key) const {
  expectObject();
  auto it = value_->find(key);
  if (it == value_->end()) return std::nullopt;
  // The new field points into the same JSON tree and copies only the path, so the tree must
  // outlive it.
  return JsonField(*it, memberPath(key));
}

JsonField JsonField::require(const std::string& key) const {
  auto found = find(key);
  if (!found) throw ScenarioError(memberPath(key), "missing (it is required here)");
  return *found;
}

JsonField JsonField::element(std::size_t index) const {
  // Nothing is checked here: the caller must know that the value is an array and that the index is
  // below its size.
  return JsonField((*value_)[index], fmt::format("{}[{}]", path_, index));
}

void JsonField::expectObject(std::string_view what) const {
  if (!value_->is_object()) fail(std::string(what));
}

void JsonField::expectArray(std::string_view what) const {
  if (!value_->is_array()) fail(std::string(what));
}

void JsonField::onlyMembers(std::initializer_list<std::string_view> allowed) const {
  onlyMembers(std::vector<std::string_view>(allowed));
}

void JsonField::onlyMembers(const std::vector<std::string_view>& allowed) const {
  // Needed before the loop, since it.key() is valid only when iterating over an object.
  expectObject();
  for (auto it = value_->begin(); it != value_->end(); ++it) {
    bool known = false;
    for (auto name : allowed) known = known || name == it.key();
    if (!known) {
      std::string expected =
          allowed.size() == 0 ? "no members here" : "one of " + QuotedChoices(allowed);
      throw ScenarioError(memberPath(it.key()), "unknown member (expected " + expected + ")");
    }
  }
}

bool JsonField::asBool() const {
  if (!value_->is_boolean()) fail("true or false");
  return value_->get<bool>();
}

std::int64_t JsonField::asInteger(std::int64_t min, std::int64_t max) const {
  const std::string expected = fmt::format("an integer from {} to {}", min, max);
  if (value_->is_number_unsigned()) {
    auto v = value_->get<std::uint64_t>();
    // Compared while still unsigned: a number above the signed 64-bit range would turn negative in
    // the cast below and could then pass as small.
    if (v > static_cast<std::uint64_t>(max)) fail(expected);
    auto s = static_cast<std::int64_t>(v);
    if (s < min) fail(expected);
    return s;
  }
  if (value_->is_number_integer()) {
    auto v = value_->get<std::int64_t>();
    if (v < min || v > max) fail(expected);
    return v;
  }
  // Reached by floats as well as by other types, so 3.0 is refused even when 3 is in range.
  fail(expected);
}

double JsonField::asNumber(double min, double max) const {
  const std::string expected = fmt::format("a number from {} to {}", min, max);
  if (!value_->is_number()) fail(expected);
  double v = value_->get<double>();
  // NaN needs the explicit test, because both range comparisons are false for it.
  if (!std::isfinite(v) || v < min || v > max) fail(expected);
  return v;
}

std::string JsonField::asString() const {
  if (!value_->is_string()) fail("a string");
  return value_->get<std::string>();
}

std::string JsonField::asOneOf(std::initializer_list<std::string_view> choices) const {
  const std::string expected = QuotedChoices(choices);
  if (!value_->is_string()) fail(expected);
  const auto& text = value_->get_ref<const std::string&>();
  for (auto choice : choices) {
    // The match is exact, including case.
    if (choice == text) return text;
  }
  fail(expected);
}

}  // namespace app
