/*
 * Builds a Root from configuration text by way of a complete JSON tree, going from sections to
 * records to single fields. A value of the wrong kind makes its reader return false, and the
 * refusal passes up until the whole result is nullopt, so a partly filled Root never gets out.
 * Absent keys keep the defaults of Root.
 */
#include "tests/fuzz/AdsConfigTreeReader.h"

#include <climits>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "monetisation/RootParser.h"
#include "monetisation/RootParserKeys.h"
#include "platform/JsonDepth.h"

namespace {

using Json = nlohmann::json;
using namespace root_keys;

const Json* member(const Json& object, std::string_view key) {
  auto it = object.find(std::string(key));
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

bool readInt(const Json& value, int& out) {
  // Unsigned comes first because is_number_integer is also true for it: 18446744073709551615 read
  // as int64 would become -1 and pass the range check below.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(INT_MAX)) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
  }
  // Floats end here, even 1.0, which the tree stores as a float.
  return false;
}

bool readAdType(const Json& json, AdType& out) {
  if (!json.is_object()) return false;
  for (const auto& [key, field] : kBoolKeys) {
    if (const Json* v = member(json, key)) {
      if (!v->is_boolean()) return false;
      out.*field = v->get<bool>();
    }
  }
  for (const auto& [key, field] : kIntKeys) {
    if (const Json* v = member(json, key)) {
      if (!readInt(*v, out.*field)) return false;
    }
  }
  return true;
}

bool readPlaceholder(const Json& json, Placeholder& out) {
  if (!json.is_object()) return false;
  if (const Json* name = member(json, kName)) {
    if (!name->is_string()) return false;
    out.Name = name->get<std::string>();
  }
  for (std::size_t i = 0; i < kRecordKeys.size(); ++i) {
    const auto& [key, field] = kRecordKeys[i];
    // member() treats null and absent alike, so null is looked up separately and kept as bit i: a
    // null third record sets 4. The bits follow the order of kRecordKeys.
    const auto it = json.find(std::string(key));
    if (it != json.end() && it->is_null()) {
      out.nullRecords |= static_cast<std::uint8_t>(1u << i);
    }
    if (const Json* v = member(json, key)) {
      if (!readAdType(*v, out.*field)) return false;
    }
  }
  return true;
}

std::optional<Root> readRoot(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  Root root;
  for (const auto& section : Root::kSections) {
    auto it = json.find(std::string(section.name));
    if (it == json.end()) continue;
    // A null section is emptied, while an absent one keeps what a default Root holds.
    if (it->is_null()) {
      (root.*section.member).reset();
      continue;
    }
    if (!readPlaceholder(*it, *(root.*section.member))) return std::nullopt;
  }
  return root;
}

}  // namespace

std::optional<Root> ReadAdsConfigAsTree(std::string_view text) {
  if (!JsonDepthWithin(text, RootParser::kMaxDepth)) return std::nullopt;
  try {
    const Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return std::nullopt;
    return readRoot(json);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
