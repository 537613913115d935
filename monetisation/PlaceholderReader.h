#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "monetisation/Placeholder.h"
#include "monetisation/PlaceholderReaderServices.h"
#include "monetisation/Placeholders.h"
#include "monetisation/Root.h"

// Owns the ads configuration: reads the local document, replaces it with the remote one,
// derives which networks the document asks for, and answers section lookups. Lookups answer a
// copy of the section, or none when there is no configuration.
class PlaceholderReader {
 public:
  // The one reader of the run, created on first use.
  static PlaceholderReader& Instance();
  // A new launch's reader: nothing of an earlier launch's document or flags.
  static PlaceholderReader& ResetInstance();

  void setServices(PlaceholderReaderServices services) { services_ = std::move(services); }

  // The local read: parse "AdsConfig", derive the flags, apply the Configs settings.
  void getfromFile();
  // The remote replacement; texts shorter than kMinRemoteLength UTF-16 units are ignored.
  void setRemoteJson(const std::string& jsonStrVal);

  std::optional<Placeholder> getPlceHolderObj(Placeholders placeholders);
  // "BannerAds" (or "Mrect"), "OpenAds", "RVInters" or "Configs"; names compare exactly.
  std::optional<Placeholder> getPlceHolderObj(std::string_view placeholders) const;
  // The "Config" record of "Configs", or none when that section is absent or the record null.
  std::optional<AdType> configRecord() const;

  // The flag derivation; only sets flags. Public so its refusal of an absent root can be seen.
  void TraverseRoot(const std::optional<Root>& root);
  void log(const std::string& msg);

  static constexpr std::size_t kMinRemoteLength = 50;
  static constexpr std::string_view jsonFileName = "AdsConfig";
  static constexpr std::string_view SimpleBannerPlaceHolder = "BannerAds";
  static constexpr std::string_view MrectPlaceHolder = "Mrect";
  static constexpr std::string_view OpenAdPlaceHolder = "OpenAds";
  static constexpr std::string_view RVInterPlaceholder = "RVInters";
  static constexpr std::string_view ConfigName = "Configs";

  std::optional<Root> root;  // absent until the first successful parse

  bool DoubleAdsEnabled = false;
  bool areInterAdmob = false;
  bool areInterMax = false;
  bool areRewardedAdmob = false;
  bool areRewardedMax = false;
  bool areBannerAdmob = false;
  bool areBannerMax = false;

 private:
  void applyCountryRule();

  PlaceholderReaderServices services_;
};
