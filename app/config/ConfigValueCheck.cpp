#include "app/config/ConfigValueCheck.h"

#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "app/config/ReaderFlags.h"
#include "monetisation/Placeholders.h"
#include "monetisation/RootParserKeys.h"

namespace app {
namespace {

using Severity = ConfigFinding::Severity;

constexpr int kAdmob = 2;
constexpr int kMaxSecondUnit = 3;

std::string join(const std::vector<std::string_view>& names) {
  std::string out;
  for (auto n : names) out += (out.empty() ? "" : ", ") + std::string(n);
  return out;
}

class Checker {
 public:
  explicit Checker(const Root& root) : root_(root), flags_(ReaderFlags::derive(root)) {}

  std::vector<ConfigFinding> run() {
    for (std::size_t i = 0; i < Root::kSections.size(); ++i) {
      const auto& section = Root::kSections[i];
      const auto& body = root_.*section.member;
      if (!body) continue;
      // Only the placeholder sections' "Inter" and "RV" are ever shown.
      const bool placeholder = i < static_cast<std::size_t>(kPlaceholderCount);
      for (const auto& record : root_keys::kRecordKeys) {
        const std::string path = fmt::format("{}.{}", section.name, record.key);
        networks(path, record.key, (*body).*record.member);
        if (placeholder) unrequestedMaxUnit(path, record.key, (*body).*record.member);
      }
    }
    hiddenSections();
    return std::move(findings_);
  }

 private:
  void networks(const std::string& path, std::string_view record, const AdType& r) {
    if (r.Network < 0 || r.Network > kMaxSecondUnit) {
      warn(path + ".Network",
           fmt::format("\"Network\" {} is outside 0 to 3; the app serves it from AppLovin MAX",
                       r.Network));
    } else if (r.Network == kMaxSecondUnit && record != "Inter") {
      warn(path + ".Network",
           "\"Network\" 3 (the second AppLovin MAX interstitial unit) is meant for \"Inter\" "
           "only; here the app serves it from AppLovin MAX");
    }
    // Every other network is served from the first MAX unit, which doubles its ads.
    if (record == "Inter" && r.DoubleAds && (r.Network == kAdmob || r.Network == kMaxSecondUnit)) {
      const std::string why = r.Network == kAdmob
                                  ? "an interstitial on Google AdMob is never doubled"
                                  : "an ad of the second unit is never doubled";
      warn(path + ".DoubleAds",
           fmt::format("\"DoubleAds\" with \"Network\" {}: {}; double ads need a network "
                       "served from the first AppLovin MAX unit (any other than 2 and 3)",
                       r.Network, why));
    }
  }

  // Only a "Network" 1 in a section the derivation reaches raises the flag that requests a MAX
  // unit, yet the gates serve every network but Google AdMob from MAX: an enabled record on 0
  // (the default), or on 1 in the section where double ads stop the derivation, waits for an
  // ad nothing asks for.
  void unrequestedMaxUnit(const std::string& path, std::string_view record, const AdType& r) {
    if (!r.Enabled || r.Network == kAdmob) return;
    if (record == "Inter" && r.Network == kMaxSecondUnit) {
      if (!secondUnitRequested()) {
        warn(path + ".Network",
             "\"Network\" 3 is served from the second AppLovin MAX interstitial unit, but "
             "nothing here requests it: it is requested with the first unit (areInterMax, or "
             "AppLovin MAX starting under AdmobOpenAds) or after a Google AdMob interstitial");
      }
    } else if (record == "Inter" && !flags_.areInterMax) {
      warn(path + ".Network",
           fmt::format("\"Network\" {} is served from the first AppLovin MAX interstitial unit, "
                       "but areInterMax stays unset (only a \"Network\" 1 in a section the "
                       "derivation reaches raises it): that unit is not requested again after "
                       "its first ad, nor at all while the app-open ad is on AppLovin MAX",
                       r.Network));
    } else if (record == "RV" && !flags_.areRewardedMax) {
      warn(path + ".Network",
           fmt::format("\"Network\" {} is served from AppLovin MAX, but areRewardedMax stays "
                       "unset (only a \"Network\" 1 in a section the derivation reaches raises "
                       "it), so no AppLovin MAX rewarded video is ever requested",
                       r.Network));
    }
  }

  // The second unit comes with the first unit's requests, with MAX's start under AdmobOpenAds
  // (started for a MAX banner or rewarded video), or after an AdMob interstitial.
  bool secondUnitRequested() const {
    const bool admobOpenAds = root_.OpenAds && root_.OpenAds->OpenAd.Network == kAdmob;
    return flags_.areInterMax || flags_.areInterAdmob ||
           (admobOpenAds && (flags_.areBannerMax || flags_.areRewardedMax));
  }

  // The derivation stops at the first double-ads section: what the later ones would have
  // raised is lost.
  void hiddenSections() {
    const ReaderFlags& actual = flags_;
    if (!actual.DoubleAdsEnabled) return;
    std::size_t stop = 0;
    while (stop < Root::kSections.size() &&
           !ReaderFlags::deriveSection(root_, stop).DoubleAdsEnabled) {
      ++stop;
    }
    const auto actualNamed = actual.named();
    std::vector<bool> lost(actualNamed.size(), false);
    std::vector<std::string_view> sources;
    for (std::size_t i = stop + 1; i < Root::kSections.size(); ++i) {
      const auto would = ReaderFlags::deriveSection(root_, i).named();
      bool adds = false;
      for (std::size_t f = 1; f < would.size(); ++f) {  // 0 is DoubleAdsEnabled, already set
        if (would[f].second && !actualNamed[f].second) {
          lost[f] = true;
          adds = true;
        }
      }
      if (adds) sources.push_back(Root::kSections[i].name);
    }
    if (sources.empty()) return;
    std::vector<std::string_view> lostNames;
    for (std::size_t f = 0; f < lost.size(); ++f) {
      if (lost[f]) lostNames.push_back(actualNamed[f].first);
    }
    warn(fmt::format("{}.Inter", Root::kSections[stop].name),
         fmt::format("double ads here end the derivation of the network flags: the sections "
                     "after it are not visited, so {} stay unset (asked for by {})",
                     join(lostNames), join(sources)));
  }

  void warn(std::string path, std::string message) {
    findings_.push_back({Severity::Warning, std::move(path), std::move(message)});
  }

  const Root& root_;
  const ReaderFlags flags_;
  std::vector<ConfigFinding> findings_;
};

}  // namespace

std::vector<ConfigFinding> ConfigValueCheck::check(const Root& root) {
  return Checker(root).run();
}

// The banner gates ask the network the record names whether or not the launch started it:
// AppLovin MAX starts under AdmobOpenAds only for a "Network" 1 somewhere (areBannerMax,
// areInterMax, areRewardedMax), Google AdMob under MaxOpenAds only for one of its own flags.
std::vector<ConfigFinding> ConfigValueCheck::checkBanners(const DerivedConfig& derived) {
  std::vector<ConfigFinding> findings;
  if (!derived.launch.triggered) return findings;
  for (const FormatRow& row : derived.formats) {
    if (row.format != "SimpleBanner" && row.format != "MedRect") continue;
    if (row.servedFrom.empty() || !row.enabled.value_or(false)) continue;
    const bool admob = row.network == kAdmob;
    if (admob ? derived.launch.admob : derived.launch.max) continue;
    findings.push_back(
        {Severity::Warning, fmt::format("{}.{}.Network", row.servedFrom, row.format),
         fmt::format("\"Network\" {} asks {} for this banner, but the launch under {} does not "
                     "start {}{}: its requests go to a network that was never initialised",
                     row.network, row.networkName, derived.launch.controller, row.networkName,
                     admob ? " (no Google AdMob flag is raised)"
                           : " (no \"Network\" 1 raises areBannerMax, areInterMax or "
                             "areRewardedMax)")});
  }
  return findings;
}

}  // namespace app
