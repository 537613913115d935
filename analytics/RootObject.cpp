#include "analytics/RootObject.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Reads `key` of `object` into `out`; false when present but not a number a float can hold
// (a larger one would be no threshold at all, and converting it is undefined).
bool readThreshold(const Json& object, const char* key, float& out) {
  const auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_number()) return false;
  const double value = it->get<double>();
  if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(value);
  return true;
}

}  // namespace

std::optional<RootObject> RootObject::parse(std::string_view text) {
  const Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return std::nullopt;
  RootObject root;
  const auto member = doc.find("ltvjson");
  if (member == doc.end() || member->is_null()) return root;
  if (!member->is_object()) return std::nullopt;
  LTVData data;
  if (!readThreshold(*member, "AdLTV_OneDay_Top10Percent", data.AdLTV_OneDay_Top10Percent) ||
      !readThreshold(*member, "AdLTV_OneDay_Top20Percent", data.AdLTV_OneDay_Top20Percent) ||
      !readThreshold(*member, "AdLTV_OneDay_Top30Percent", data.AdLTV_OneDay_Top30Percent) ||
      !readThreshold(*member, "AdLTV_OneDay_Top40Percent", data.AdLTV_OneDay_Top40Percent) ||
      !readThreshold(*member, "AdLTV_OneDay_Top50Percent", data.AdLTV_OneDay_Top50Percent)) {
    return std::nullopt;
  }
  root.ltvjson = data;
  return root;
}
