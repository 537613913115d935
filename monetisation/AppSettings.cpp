/*
 * Turns the text of app.json, or an override object, into typed settings by looking each key up in
 * two tables of member pointers. read() checks nesting, parses and hands the result to
 * applyOverrides(), which sends each pair through set() on a copy and assigns the copy back at the
 * end. Callers get an empty optional on success, or an Error holding the key and what was
 * expected.
 */
#include "monetisation/AppSettings.h"

#include <array>
#include <exception>

#include "platform/JsonDepth.h"

namespace {

using OrderedJson = nlohmann::ordered_json;

struct StringKey {
  std::string_view key;
  std::string AppSettings::*member;
};
struct SettingsBoolKey {
  std::string_view key;
  bool AppSettings::*member;
};

// A setting can be read only if it has a row here or in kBools; set() refuses any other key as
// unknown. Keys match exactly, including case and spelling.
constexpr std::array<StringKey, 18> kStrings{{
    {"SplashSceneName", &AppSettings::SplashSceneName},
    {"MainMenuSceneName", &AppSettings::MainMenuSceneName},
    {"AdmobOpenAdID", &AppSettings::AdmobOpenAdID},
    {"AdmobBannerID", &AppSettings::AdmobBannerID},
    {"AdmobBigBannerID", &AppSettings::AdmobBigBannerID},
    {"AdmobInterID", &AppSettings::AdmobInterID},
    {"AdmobRVideoID", &AppSettings::AdmobRVideoID},
    {"AdmobRVInterID", &AppSettings::AdmobRVInterID},
    {"ApplovinSDKKey", &AppSettings::ApplovinSDKKey},
    {"ApplovinOpenAdID", &AppSettings::ApplovinOpenAdID},
    {"ApplovinBannerUnitID", &AppSettings::ApplovinBannerUnitID},
    {"ApplovinBigBannerUnitID", &AppSettings::ApplovinBigBannerUnitID},
    {"ApplovoinInterestitialUnitID", &AppSettings::ApplovoinInterestitialUnitID},
    {"ApplovoinInterestitialUnitIDWithoutAdmob",
     &AppSettings::ApplovoinInterestitialUnitIDWithoutAdmob},
    {"ApplovoinRewardedVideoUnitID", &AppSettings::ApplovoinRewardedVideoUnitID},
    {"CountryLookupBaseUrl", &AppSettings::CountryLookupBaseUrl},
    {"AppsFlyerDevKey", &AppSettings::AppsFlyerDevKey},
    {"ItunesID", &AppSettings::ItunesID},
}};

constexpr std::array<SettingsBoolKey, 3> kBools{{
    {"EnableByteBrew", &AppSettings::EnableByteBrew},
    {"EnableBannerOnInit", &AppSettings::EnableBannerOnInit},
    {"isChildDirected", &AppSettings::isChildDirected},
}};

// app.json is flat; anything deeper is not a settings file.
constexpr int kMaxDepth = 8;

}  // namespace

// With key "ItunesID" and expected "a string" this gives "ItunesID: expected a string"; with an
// empty key it starts at "expected".
std::string AppSettings::Error::message() const {
  return key.empty() ? "expected " + expected : key + ": expected " + expected;
}

std::optional<AppSettings::Error> AppSettings::set(const std::string& key,
                                                   const OrderedJson& value) {
  for (const auto& s : kStrings) {
    if (s.key != key) continue;
    // No conversion is tried: a number or null for a string setting is an error, not text.
    if (!value.is_string()) return Error{key, "a string"};
    this->*s.member = value.get<std::string>();
    return std::nullopt;
  }
  for (const auto& b : kBools) {
    if (b.key != key) continue;
    if (!value.is_boolean()) return Error{key, "true or false"};
    this->*b.member = value.get<bool>();
    return std::nullopt;
  }
  return Error{key, "one of the app settings (unknown setting)"};
}

std::optional<AppSettings::Error> AppSettings::applyOverrides(const OrderedJson& overrides) {
  if (!overrides.is_object()) return Error{"", "an object of app settings and their values"};
  // Pairs set before a bad one land only in this copy, so returning early leaves the object as it
  // was.
  AppSettings next = *this;
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    if (auto error = next.set(it.key(), it.value())) return error;
  }
  *this = std::move(next);
  return std::nullopt;
}

std::optional<AppSettings::Error> AppSettings::read(std::string_view appJsonText) {
  const Error notJson{"", "a JSON object of app settings"};
  // The depth is checked on the raw text, before the parser builds anything from it.
  if (!JsonDepthWithin(appJsonText, kMaxDepth)) return notJson;
  try {
    const OrderedJson json = OrderedJson::parse(appJsonText.begin(), appJsonText.end(), nullptr,
                                                /*allow_exceptions=*/false);
    // With exceptions off, a syntax error comes back as a discarded value, which has to be caught
    // before use.
    if (json.is_discarded()) return notJson;
    return applyOverrides(json);
  } catch (const std::exception&) {
    return notJson;
  }
}
