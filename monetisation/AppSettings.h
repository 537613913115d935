#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// The facade's scene settings (assets/app.json): scene names, service switches, ad-unit ids of
// both networks and the country lookup's host. A setting the file leaves out stays empty or
// false. Reading and overriding are all-or-nothing: on an error nothing changes.
class AppSettings {
 public:
  // Why a text or an override was refused: the setting (empty for the whole object) and what
  // was expected there.
  struct Error {
    std::string key;
    std::string expected;
    std::string message() const;
  };

  // Reads app.json's text over the current values.
  std::optional<Error> read(std::string_view appJsonText);
  // Applies an override object (the scenario's `app`) key by key. Unknown keys and values of the
  // wrong type are refused, so a misspelt setting is never silently ignored.
  std::optional<Error> applyOverrides(const nlohmann::ordered_json& overrides);

  std::string SplashSceneName;
  std::string MainMenuSceneName;
  bool EnableByteBrew = false;
  bool EnableBannerOnInit = false;
  bool isChildDirected = false;
  std::string AdmobOpenAdID;
  std::string AdmobBannerID;
  std::string AdmobBigBannerID;
  std::string AdmobInterID;
  std::string AdmobRVideoID;
  std::string AdmobRVInterID;
  std::string ApplovinSDKKey;
  std::string ApplovinOpenAdID;
  std::string ApplovinBannerUnitID;
  std::string ApplovinBigBannerUnitID;
  std::string ApplovoinInterestitialUnitID;
  std::string ApplovoinInterestitialUnitIDWithoutAdmob;
  std::string ApplovoinRewardedVideoUnitID;
  // Scheme and host of the IP-geolocation service; the request adds its fixed path.
  std::string CountryLookupBaseUrl;
  // The attribution service's developer key and the app id it is started with. The key is a
  // secret of the app: never logged or traced in full.
  std::string AppsFlyerDevKey;
  std::string ItunesID;

  bool operator==(const AppSettings&) const = default;

 private:
  std::optional<Error> set(const std::string& key, const nlohmann::ordered_json& value);
};
