/*
 * Loads the ads configuration into root, derives the network flags from it and answers lookups by
 * section. getfromFile() also hands the "Config" record to the applyConfigs service, and
 * setRemoteJson() falls back to it when the remote text doesn't parse. Services must be set first:
 * without resources the local read ends at once. The enum lookup falls back to the Default
 * section, while the lookup by name doesn't.
 */
#include "monetisation/PlaceholderReader.h"

#include <fmt/format.h>

#include "monetisation/RootParser.h"
#include "monetisation/Utf16Length.h"
#include "platform/Logger.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"

namespace {

constexpr int kMax = 1;
constexpr int kAdmob = 2;
// As an interstitial's network, this value counts as double ads even when DoubleAds is false.
constexpr int kMaxSecondInterUnit = 3;

}  // namespace

PlaceholderReader& PlaceholderReader::Instance() {
  static PlaceholderReader reader;
  return reader;
}

PlaceholderReader& PlaceholderReader::ResetInstance() {
  // Assigns over the same static object, so references from Instance() stay valid. The services
  // are cleared too, and setServices() has to be called again before a read.
  return Instance() = PlaceholderReader();
}

void PlaceholderReader::getfromFile() {
  // Each step needs the one before; a failed step ends the read silently.
  if (services_.resources == nullptr) return;
  const auto text = services_.resources->loadText(std::string(jsonFileName));
  if (!text) return;
  auto parsed = RootParser::parse(*text);
  if (!parsed) return;
  root = std::move(parsed);
  TraverseRoot(root);
  const auto config = configRecord();
  if (!config || !services_.applyConfigs) return;
  services_.applyConfigs(*config);
}

void PlaceholderReader::setRemoteJson(const std::string& jsonStrVal) {
  // A text of 49 units is dropped and one of 50 is parsed. A dropped text also skips the country
  // rule.
  if (Utf16Length(jsonStrVal) < kMinRemoteLength) return;
  if (auto parsed = RootParser::parse(jsonStrVal)) {
    root = std::move(parsed);
    TraverseRoot(root);
  } else {
    // A broken remote document never replaces a working one: the local one is read again.
    getfromFile();
  }
  // Runs after either branch, because a newly parsed document brings its own network values and
  // would undo an earlier override.
  applyCountryRule();
}

void PlaceholderReader::applyCountryRule() {
  if (!root || !services_.canCheckCountryForAds || services_.prefs == nullptr) return;
  // The stored value defaults to 0, so a country that was never recorded leaves the networks as
  // they are.
  if (!services_.canCheckCountryForAds() || services_.prefs->getInt("IsRussia", 0) != 1) return;
  if (root->OpenAds) root->OpenAds->OpenAd.Network = kMax;
  if (root->BannerAds) root->BannerAds->SimpleBanner.Network = kMax;
}

std::optional<Placeholder> PlaceholderReader::getPlceHolderObj(Placeholders placeholders) {
  if (!root) return std::nullopt;
  const std::string_view name = PlaceholderName(placeholders);
  // A placeholder without a name gets Default with no log line, unlike a named section that turns
  // out to be missing.
  if (name.empty()) return root->Default;
  for (const auto& section : Root::kSections) {
    if (section.name != name) continue;
    const auto& found = (*root).*section.member;
    // Only the Inter bit matters here: nullRecords of 64 (Config null) still returns the section,
    // while 1 or 65 leads to the log line and Default.
    if (found && (found->nullRecords & Placeholder::kNullInter) == 0) return found;
    if (services_.facadeLog) {
      const std::string missing = found
                                      ? fmt::format("the record \"Inter\" of section \"{}\"", name)
                                      : fmt::format("the section \"{}\"", name);
      services_.facadeLog(
          "There is an issue with yout Ads JSON please verify it if it contains all the "
          "placeholders. Meanwhile returning Default Placeholder: Exception is " +
          missing + " is null");
    }
    return root->Default;
  }
  return root->Default;
}

std::optional<AdType> PlaceholderReader::configRecord() const {
  // ConfigName is a string view, so this picks the overload without a fallback; Default's record
  // can't pass for the real settings.
  const auto configs = getPlceHolderObj(ConfigName);
  if (!configs || (configs->nullRecords & Placeholder::kNullConfig) != 0) return std::nullopt;
  return configs->Config;
}

std::optional<Placeholder> PlaceholderReader::getPlceHolderObj(
    std::string_view placeholders) const {
  if (!root) return std::nullopt;
  if (placeholders == SimpleBannerPlaceHolder || placeholders == MrectPlaceHolder) {
    return root->BannerAds;
  }
  if (placeholders == OpenAdPlaceHolder) return root->OpenAds;
  if (placeholders == RVInterPlaceholder) return root->RVInters;
  if (placeholders == ConfigName) return root->Configs;
  return std::nullopt;
}

// The parameter hides the member of the same name, so the flags come from the document passed in.
void PlaceholderReader::TraverseRoot(const std::optional<Root>& root) {
  if (!root) {
    if (services_.engineLog != nullptr) services_.engineLog->error("Root is null");
    return;
  }
  for (const auto& key : Root::kSections) {
    const auto& section = (*root).*key.member;
    if (!section) continue;
    // The first section with double ads ends the walk: flags set by earlier sections stay, and
    // later sections aren't looked at.
    if (section->Inter.DoubleAds || section->Inter.Network == kMaxSecondInterUnit) {
      DoubleAdsEnabled = true;
      return;
    }
    const int i = section->Inter.Network;
    const int r = section->RV.Network;
    const int b = section->SimpleBanner.Network;
    const int m = section->MedRect.Network;
    // Network values other than 1 and 2 set no flag.
    if (i == kAdmob) {
      areInterAdmob = true;
    } else if (i == kMax) {
      areInterMax = true;
    }
    if (r == kAdmob) {
      areRewardedAdmob = true;
    } else if (r == kMax) {
      areRewardedMax = true;
    }
    // Within one section kMax wins: a simple banner on 2 with a medium rectangle on 1 sets
    // areBannerMax alone. Another section can still set areBannerAdmob.
    if (b == kMax || m == kMax) {
      areBannerMax = true;
    } else if (b == kAdmob || m == kAdmob) {
      areBannerAdmob = true;
    }
  }
}

void PlaceholderReader::log(const std::string&) {}
