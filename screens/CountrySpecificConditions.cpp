/*
 * Decides once per installation which country the device is in and answers from stored settings
 * afterwards. The first instance registers itself in awake(); start() then either logs the stored
 * answer or starts a lookup, whose callback stores the name and the flag derived from it. The
 * static accessors need only the settings, not an instance.
 */
#include "screens/CountrySpecificConditions.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/http/CurlHttpClient.h"
#include "screens/CountryFetcher.h"

namespace {

// Matches the lower-cased name anywhere in the text: "Russian Federation" contains "russia" and
// counts, "Belarus" does not.
bool NamesRussia(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name.find("russia") != std::string::npos;
}

}  // namespace

bool CountrySpecificConditions::IsRussia(const platform::Prefs& prefs) {
  return prefs.getInt(kIsRussiaKey, 0) == 1;
}

void CountrySpecificConditions::setIsRussia(platform::Prefs& prefs, bool value) {
  prefs.setInt(kIsRussiaKey, value ? 1 : 0);
}

std::string CountrySpecificConditions::CountryName(const platform::Prefs& prefs) {
  return prefs.hasKey(kCountryNameKey) ? prefs.getString(kCountryNameKey, "UNKNOWN") : "UNKNOWN";
}

void CountrySpecificConditions::setCountryName(platform::Prefs& prefs, const std::string& value) {
  prefs.setString(kCountryNameKey, value);
}

void CountrySpecificConditions::awake() {
  if (instance_ != nullptr && instance_ != this) {
    // start() checks this mark, so a duplicate waiting for destruction neither logs nor asks for
    // the country.
    duplicate_ = true;
    engine().destroy(gameObject());
    return;
  }
  instance_ = this;
  gameObject().setSurvivesSceneLoad(true);
}

// A duplicate's destruction leaves the registered instance in place.
void CountrySpecificConditions::onDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void CountrySpecificConditions::start() {
  if (duplicate_) return;
  auto& log = engine().log();
  // The flag's presence, not its value, marks the country as known, so a stored 0 also prevents
  // another lookup.
  if (engine().prefs().hasKey(kIsRussiaKey)) {
    log.info("Country Already Known");
    logCountry();
    return;
  }
  // Comes after the stored answer, so switching the check off stops new lookups only.
  if (!canCheckCountryForAds) return;
  log.info("Checking Country First Time");
  // A client handed in earlier is used as it is; otherwise this component owns the one it makes.
  if (client_ == nullptr) {
    ownClient_ = std::make_unique<http::CurlHttpClient>();
    client_ = ownClient_.get();
  }
  CountryFetcher::Lookup lookup{client_, CountryLookupBaseUrl, lookupLimits, &log};
  engine().startRoutine(
      *this, CountryFetcher::SetCountry(std::move(lookup), [this](std::optional<std::string> name) {
        onCountryFetched(std::move(name));
      }));
}

void CountrySpecificConditions::onCountryFetched(std::optional<std::string> countryName) {
  if (!countryName) return;  // nothing stored: the next launch asks again
  auto& prefs = engine().prefs();
  // The name goes first because the flag is what ends the lookups: if the run stops between the
  // two writes, the next launch asks again.
  setCountryName(prefs, *countryName);
  setIsRussia(prefs, NamesRussia(*countryName));
  logCountry();
}

void CountrySpecificConditions::logCountry() {
  auto& prefs = engine().prefs();
  auto& log = engine().log();
  log.info("Current Country Name: " + CountryName(prefs));
  log.info(std::string("Country Is Russia: ") + (IsRussia(prefs) ? "True" : "False"));
}
