/*
 * Brings ad records and analytics reports to one set of format and network names, so both can be
 * matched by the same strings. of() chooses by record type, and ofReport() reads a report's
 * parameters through the two translation functions.
 */
#include "app/report/AdNames.h"

#include "platform/sim/Trace.h"

namespace app {

namespace {

// Missing or non-string values become empty, which empty() then reports as no ad.
std::string StringOrEmpty(const sim::Json& value) {
  return value.is_string() ? value.get<std::string>() : std::string();
}

}  // namespace

// Expects the translated names: "appOpen" counts, the report's "OpenAd" does not.
bool AdNames::fullScreen() const {
  return format == "interstitial" || format == "rewarded" || format == "appOpen" ||
         format == "rewardedInterstitial";
}

AdNames AdNames::of(const sim::TraceRecord& record) {
  if (record.type == "ad")
    return {StringOrEmpty(record["format"]), StringOrEmpty(record["network"])};
  // ByteBrew gets copies of these reports; the Firebase ones are counted.
  if (record.type == "analytics" && record["service"] == "firebase" &&
      isAdReport(StringOrEmpty(record["name"]))) {
    return ofReport(record);
  }
  return {};
}

// Does not check the service or event name; of() does that before calling.
AdNames AdNames::ofReport(const sim::TraceRecord& record) {
  const sim::Json& params = record["params"];
  if (!params.is_object()) return {};
  const auto member = [&](const char* key) {
    return params.contains(key) ? StringOrEmpty(params[key]) : std::string();
  };
  return {formatOfReport(member("AdFormat")), networkOfReport(member("AdPlatform"))};
}

// The odd spellings are the keys being matched. Correcting "Interestitial" here would let it
// through untranslated, and fullScreen() would then miss it.
std::string AdNames::formatOfReport(const std::string& adFormat) {
  if (adFormat == "Banner") return "banner";
  if (adFormat == "MedRect") return "mrec";
  if (adFormat == "OpenAd") return "appOpen";
  if (adFormat == "Interestitial") return "interstitial";
  if (adFormat == "RewardedVideo") return "rewarded";
  if (adFormat == "RewardedInterestitial") return "rewardedInterstitial";
  return adFormat;
}

std::string AdNames::networkOfReport(const std::string& adPlatform) {
  if (adPlatform == "Admob") return "admob";
  if (adPlatform == "Max") return "max";
  return adPlatform;
}

bool AdNames::isAdReport(const std::string& eventName) {
  return eventName == "AdRequest" || eventName == "AdClick" || eventName == "AdPaid" ||
         eventName == "AdFailedToShow";
}

bool AdNames::isViewShowCall(const std::string& call) {
  return call == "showView" || call == "show";
}

bool AdNames::isViewOnScreen(const std::string& call) {
  return call == "viewOnScreen";
}

}  // namespace app
