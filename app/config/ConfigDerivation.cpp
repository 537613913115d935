/*
 * Works out what the app would do with an accepted configuration by asking the app's own reader
 * instead of repeating its lookup rules. The flags are derived first, because the launch plan
 * needs them along with two section lookups. Each placeholder then gives an Inter and an RV row,
 * four further lookups give the remaining rows, and the Configs record gives one entry per line of
 * the settings table. The parsed document serves only to tell a written setting from a defaulted
 * one; the values come from the reader.
 */
#include "app/config/ConfigDerivation.h"

#include <fmt/format.h>

#include <array>
#include <string_view>

#include "ads/NetworkCodes.h"
#include "app/config/LaunchNetworkPlan.h"
#include "monetisation/PlaceholderReader.h"
#include "monetisation/Placeholders.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// The Configs settings in the order the app applies them, with where each one lands.
struct SettingKey {
  std::string_view key;
  std::string_view target;
  // Each table line sets either this or the number pointer, never both: the value is read through
  // whichever is not null, so a line with neither would dereference a null member pointer.
  bool AdType::*flag = nullptr;
  int AdType::*number = nullptr;
};
constexpr std::array<SettingKey, 17> kSettings{{
    {"SDKEnableLogs", "EnableLogs", &AdType::SDKEnableLogs},
    {"SDKDoubleBannerAds", "DoubleBannerAds", &AdType::SDKDoubleBannerAds},
    {"SDKEnableQualityControl", "EnableQualityControl", &AdType::SDKEnableQualityControl},
    {"SDK_adTimerInter", "adTimerInter", nullptr, &AdType::SDK_adTimerInter},
    {"SDKEnableFirebaseLogs", "enableFirebaseLogs", &AdType::SDKEnableFirebaseLogs},
    {"SDKmaxWaitToShowOpenAd", "maxWaitToShowOpenAd", nullptr, &AdType::SDKmaxWaitToShowOpenAd},
    {"UserReviewLevelNo", "UserReviewLevelNo", nullptr, &AdType::UserReviewLevelNo},
    {"SDKTestMode", "isTestModeEnabled", &AdType::SDKTestMode},
    {"SDKEnableNoInternetCheck", "EnableNoInternetCheck", &AdType::SDKEnableNoInternetCheck},
    {"SDKEnableInAppReview", "GooglePlayReviewManager.EnableInAppReview",
     &AdType::SDKEnableInAppReview},
    {"LogAFExtraEvents", "LogAFExtraEvents", &AdType::LogAFExtraEvents},
    {"LogAdRequests", "FirebaseManager.logAdRequests", &AdType::LogAdRequests},
    {"LogBannerAdData", "FirebaseManager.logBannerAdData", &AdType::LogBannerAdData},
    {"SDKEnableAdBreak", "EnableAdBreak", &AdType::SDKEnableAdBreak},
    {"SDKAdBreakTimer", "AdBreakTimer", nullptr, &AdType::SDKAdBreakTimer},
    {"byPassCutomRateUsDialog", "byPassCutomRateUsDialog", &AdType::byPassCutomRateUsDialog},
    {"SDKEnableForceUpdate", "EnableForceUpdate", &AdType::SDKEnableForceUpdate},
}};

// A code other than the two tested here reads as plain AppLovin MAX. The second unit exists for
// interstitials only, so the same code in another format also gets the plain name.
std::string networkName(int network, bool interstitial) {
  if (network == kAdmobNetwork) return "Google AdMob";
  if (interstitial && network == kSecondMaxUnitNetwork) return "AppLovin MAX second unit";
  return "AppLovin MAX";
}

// Fills one line of the format table from the record that the member pointer picks out of the
// placeholder. When the lookup found nothing, only section and format are set, and the empty
// servedFrom marks the row as unserved.
FormatRow row(std::string section, std::string format, const std::optional<Placeholder>& found,
              AdType Placeholder::*record, std::string servedFrom) {
  FormatRow r;
  r.section = std::move(section);
  r.format = std::move(format);
  if (!found) return r;
  r.servedFrom = std::move(servedFrom);
  const AdType& t = (*found).*record;
  const bool inter = r.format == "Inter";
  // The app-open ad goes by "ShowOnLaunch" and "ShowOnResume" alone.
  if (r.format != "OpenAd") r.enabled = t.Enabled;
  r.network = t.Network;
  r.networkName = networkName(t.Network, inter);
  if (inter || r.format == "SimpleBanner" || r.format == "MedRect") {
    r.fromSession = std::to_string(t.StartFromSession);
  } else if (r.format == "OpenAd") {
    // With launch on from session 2 and resume off this gives "launch 2, resume off".
    r.fromSession = fmt::format(
        "launch {}, resume {}",
        t.ShowOnLaunch ? std::to_string(t.LaunchOpenAdSessionNumber) : std::string("off"),
        t.ShowOnResume ? std::to_string(t.ResumeOpenAdSessionNumber) : std::string("off"));
  } else {
    r.fromSession = "-";
  }
  // Left unset for the other formats. For Inter it is true only when the record asks for it and
  // the network is neither AdMob nor the second MAX unit.
  if (inter)
    r.doubleAds = t.DoubleAds && t.Network != kAdmobNetwork && t.Network != kSecondMaxUnitNetwork;
  return r;
}

// Finds Configs.Config in the document as written, or gives null when either level is missing or
// is not an object. The pointer leads into the document, so it must not outlive it.
const Json* configRecord(const Json& document) {
  if (!document.is_object()) return nullptr;
  const auto configs = document.find("Configs");
  if (configs == document.end() || !configs->is_object()) return nullptr;
  const auto config = configs->find("Config");
  if (config == configs->end() || !config->is_object()) return nullptr;
  return &*config;
}

}  // namespace

DerivedConfig ConfigDerivation::derive(const Root& root, const Json& document) {
  PlaceholderReader reader;  // its own, without services: no log lines, no shared state
  reader.root = root;

  DerivedConfig out;
  out.flags = ReaderFlags::derive(root);
  out.launch = LaunchNetworkPlan::derive(out.flags, reader.getPlceHolderObj("OpenAds"),
                                         reader.getPlceHolderObj("RVInters"));

  for (int i = 0; i < kPlaceholderCount; ++i) {
    const auto p = static_cast<Placeholders>(i);
    const std::string name(PlaceholderName(p));
    const auto found = reader.getPlceHolderObj(p);
    // A null section, or a null "Inter" record, is answered by "Default" (its "RV" too).
    const auto& section = root.*Root::kSections[static_cast<std::size_t>(i)].member;
    // The null marks are bits: only the Inter bit sends the section to "Default". A null RV alone
    // leaves both rows with their own section.
    const bool own = section.has_value() && (section->nullRecords & Placeholder::kNullInter) == 0;
    const std::string from = own ? name : "Default";
    out.formats.push_back(row(name, "Inter", found, &Placeholder::Inter, from));
    out.formats.push_back(row(name, "RV", found, &Placeholder::RV, from));
  }
  out.formats.push_back(row("BannerAds", "SimpleBanner", reader.getPlceHolderObj("BannerAds"),
                            &Placeholder::SimpleBanner, "BannerAds"));
  // The lookup name differs from the section here: "Mrect" is asked for, but the record sits in
  // BannerAds, which is what the row shows.
  out.formats.push_back(row("BannerAds", "MedRect", reader.getPlceHolderObj("Mrect"),
                            &Placeholder::MedRect, "BannerAds"));
  out.formats.push_back(row("OpenAds", "OpenAd", reader.getPlceHolderObj("OpenAds"),
                            &Placeholder::OpenAd, "OpenAds"));
  out.formats.push_back(row("RVInters", "RVInter", reader.getPlceHolderObj("RVInters"),
                            &Placeholder::RVInter, "RVInters"));

  // Both the local read and the fetch apply nothing when the "Config" record is null.
  const auto config = reader.configRecord();
  out.configsApplied = config.has_value();
  if (config) {
    const Json* written = configRecord(document);
    for (const auto& s : kSettings) {
      ConfigsSetting setting;
      setting.key = s.key;
      setting.target = s.target;
      setting.value = s.flag != nullptr ? ((*config).*s.flag ? "true" : "false")
                                        : std::to_string((*config).*s.number);
      const std::string key(s.key);
      // A key written as null counts as not written, since its value is then the default.
      setting.fromDocument =
          written != nullptr && written->contains(key) && !written->at(key).is_null();
      out.configs.push_back(std::move(setting));
    }
  }
  return out;
}

}  // namespace app
