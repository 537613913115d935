#include "monetisation/RootParser.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "monetisation/JsonDepth.h"

namespace {

using Json = nlohmann::json;

// The record parsers return false when the document does not fit the model.

struct BoolKey {
  const char* key;
  bool AdType::*member;
};
struct IntKey {
  const char* key;
  int AdType::*member;
};

constexpr std::array<BoolKey, 19> kBoolKeys{{
    {"Enabled", &AdType::Enabled},
    {"DoubleAds", &AdType::DoubleAds},
    {"Adaptive", &AdType::Adaptive},
    {"Expandable", &AdType::Expandable},
    {"ShowOnLaunch", &AdType::ShowOnLaunch},
    {"ShowOnResume", &AdType::ShowOnResume},
    {"SDKEnableLogs", &AdType::SDKEnableLogs},
    {"SDKDoubleBannerAds", &AdType::SDKDoubleBannerAds},
    {"SDKEnableQualityControl", &AdType::SDKEnableQualityControl},
    {"SDKEnableFirebaseLogs", &AdType::SDKEnableFirebaseLogs},
    {"SDKTestMode", &AdType::SDKTestMode},
    {"SDKEnableNoInternetCheck", &AdType::SDKEnableNoInternetCheck},
    {"SDKEnableInAppReview", &AdType::SDKEnableInAppReview},
    {"LogAdRequests", &AdType::LogAdRequests},
    {"LogBannerAdData", &AdType::LogBannerAdData},
    {"SDKEnableAdBreak", &AdType::SDKEnableAdBreak},
    {"byPassCutomRateUsDialog", &AdType::byPassCutomRateUsDialog},
    {"SDKEnableForceUpdate", &AdType::SDKEnableForceUpdate},
    {"LogAFExtraEvents", &AdType::LogAFExtraEvents},
}};

constexpr std::array<IntKey, 9> kIntKeys{{
    {"Network", &AdType::Network},
    {"StartFromSession", &AdType::StartFromSession},
    {"LaunchOpenAdSessionNumber", &AdType::LaunchOpenAdSessionNumber},
    {"ResumeOpenAdSessionNumber", &AdType::ResumeOpenAdSessionNumber},
    {"SDK_adTimerInter", &AdType::SDK_adTimerInter},
    {"SDKmaxWaitToShowOpenAd", &AdType::SDKmaxWaitToShowOpenAd},
    {"UserReviewLevelNo", &AdType::UserReviewLevelNo},
    {"SDKAdBreakTimer", &AdType::SDKAdBreakTimer},
    {"SDKAdsCounterForTracking", &AdType::SDKAdsCounterForTracking},
}};

struct RecordKey {
  const char* key;
  AdType Placeholder::*member;
};
constexpr std::array<RecordKey, 7> kRecordKeys{{
    {"Inter", &Placeholder::Inter},
    {"RV", &Placeholder::RV},
    {"SimpleBanner", &Placeholder::SimpleBanner},
    {"MedRect", &Placeholder::MedRect},
    {"OpenAd", &Placeholder::OpenAd},
    {"RVInter", &Placeholder::RVInter},
    {"Config", &Placeholder::Config},
}};

using Known = RootParser::KnownMember;
using Type = RootParser::MemberType;

// Built from the key tables above, so the lists cannot drift from what is read.
constexpr auto kRecordMembers = [] {
  std::array<Known, kBoolKeys.size() + kIntKeys.size()> out{};
  std::size_t n = 0;
  for (const auto& k : kBoolKeys) out[n++] = {k.key, Type::Bool};
  for (const auto& k : kIntKeys) out[n++] = {k.key, Type::Int};
  return out;
}();

constexpr auto kSectionMembers = [] {
  std::array<Known, 1 + kRecordKeys.size()> out{};
  out[0] = {"Name", Type::String};
  std::size_t n = 1;
  for (const auto& k : kRecordKeys) out[n++] = {k.key, Type::Record};
  return out;
}();

// The member `key` of `object`, or null when it is absent or written as null.
const Json* member(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

bool readInt(const Json& value, int& out) {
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
  return false;
}

// Walks the members the record has (a few) rather than looking up every key it could have.
bool readAdType(const Json& json, AdType& out) {
  if (!json.is_object()) return false;
  for (const auto& [name, value] : json.items()) {
    if (value.is_null()) continue;
    const std::string_view key = name;
    bool known = false;
    for (const auto& [boolKey, field] : kBoolKeys) {
      if (key != boolKey) continue;
      if (!value.is_boolean()) return false;
      out.*field = value.get<bool>();
      known = true;
      break;
    }
    if (known) continue;
    for (const auto& [intKey, field] : kIntKeys) {
      if (key != intKey) continue;
      if (!readInt(value, out.*field)) return false;
      break;
    }
  }
  return true;
}

bool readPlaceholder(const Json& json, Placeholder& out) {
  if (!json.is_object()) return false;
  if (const Json* name = member(json, "Name")) {
    if (!name->is_string()) return false;
    out.Name = name->get<std::string>();
  }
  for (const auto& [key, field] : kRecordKeys) {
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
    if (it->is_null()) {
      (root.*section.member).reset();
      continue;
    }
    if (!readPlaceholder(*it, *(root.*section.member))) return std::nullopt;
  }
  return root;
}

}  // namespace

std::span<const RootParser::KnownMember> RootParser::recordMembers() {
  return kRecordMembers;
}

std::span<const RootParser::KnownMember> RootParser::sectionMembers() {
  return kSectionMembers;
}

std::optional<Root> RootParser::parse(std::string_view text) {
  if (!JsonDepthWithin(text, kMaxDepth)) return std::nullopt;
  try {
    const Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return std::nullopt;
    return readRoot(json);
  } catch (const std::exception&) {
    // Only allocation can fail here; a document that cannot be held is no configuration.
    return std::nullopt;
  }
}
