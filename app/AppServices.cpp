/*
 * Turns a scenario into the simulated services of one launch. Small converters copy each section
 * of the scenario into the options struct its simulator takes. ReadSettings is a separate static
 * step whose result the constructor takes over. The constructor builds the services, then resets
 * the process-wide Firebase manager and placeholder reader before it links the manager to this
 * launch. splashServices() lends the parts out as plain pointers, valid only while this object
 * lives.
 */
#include "app/AppServices.h"

#include <fstream>
#include <sstream>

#include "analytics/AnalyticsServiceLinks.h"
#include "analytics/FirebaseManager.h"
#include "app/DeviceHttpClient.h"
#include "app/WaitingHttpClient.h"
#include "monetisation/PlaceholderReader.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/sim/SimAdUser.h"
#include "platform/sim/SimAdmob.h"
#include "platform/sim/SimAppClasses.h"
#include "platform/sim/SimAppUpdateService.h"
#include "platform/sim/SimAttribution.h"
#include "platform/sim/SimConsent.h"
#include "platform/sim/SimEngine.h"
#include "platform/sim/SimFirebase.h"
#include "platform/sim/SimMax.h"
#include "platform/sim/SimNotifications.h"
#include "platform/sim/SimReviewService.h"
#include "platform/sim/SimScreen.h"
#include "platform/sim/SimSecondAnalytics.h"
#include "screens/CountrySpecificConditions.h"

namespace app {

namespace {

sim::SimConsentOptions ConsentFor(const Scenario& s) {
  sim::SimConsentOptions o;
  o.updateError = s.consent.updateError;
  o.formError = s.consent.formError;
  o.canRequestAds = s.consent.canRequestAds;
  o.latency = s.consent.latency;
  return o;
}

sim::SimFirebaseOptions FirebaseFor(const Scenario& s) {
  sim::SimFirebaseOptions o;
  o.dependencies = s.firebase.dependencies;
  // The loader has checked the name already.
  o.fetch = sim::SimFirebaseOptions::fetchOutcomeNamed(s.firebase.fetch)
                .value_or(platform::FirebaseFetchOutcome::Failure);
  o.fetchLatency = s.firebase.fetchLatency;
  // Only the exact word "success" makes activation succeed; a different word makes it fail.
  o.activateSucceeds = s.firebase.activate == "success";
  o.remote = s.firebase.remote;
  return o;
}

// Serves both ad networks: the constructor calls it once with the AdMob section and once with the
// MAX one.
sim::SimAdNetworkOptions NetworkFor(const Scenario::Network& n) {
  sim::SimAdNetworkOptions o;
  o.initLatency = n.initLatency;
  o.fill = n.fill;
  o.loadLatency = n.loadLatency;
  for (const auto& [unit, u] : n.units) {
    // A reference, so the fields set below land in the options' own entry for this unit; a copy
    // would be lost at the end of each pass.
    sim::SimAdUnitOptions& out = o.units[unit];
    out.fill = u.fill;
    out.loadLatency = u.loadLatency;
    out.revenue = u.revenue;
    out.paidMicros = u.paidMicros;
    out.currency = u.currency;
    out.networkName = u.networkName;
  }
  return o;
}

sim::SimAdUserOptions AdUserFor(const Scenario& s) {
  sim::SimAdUserOptions o;
  o.closeAfter = s.ads.closeAfter;
  o.earnReward = s.ads.earnReward;
  o.paid = s.ads.paid;
  return o;
}

sim::SimSecondAnalyticsOptions ByteBrewFor(const Scenario& s) {
  sim::SimSecondAnalyticsOptions o;
  o.initialises = s.bytebrew.initialises;
  o.initLatency = s.bytebrew.initLatency;
  o.remoteLatency = s.bytebrew.remoteLatency;
  return o;
}

sim::SimAttributionOptions AttributionFor(const Scenario& s) {
  sim::SimAttributionOptions o;
  o.requestStatusCode = s.appsflyer.requestStatusCode;
  o.responseLatency = s.appsflyer.responseLatency;
  o.conversionData = s.appsflyer.conversionData;
  o.conversionError = s.appsflyer.conversionError;
  return o;
}

sim::SimReviewOptions ReviewFor(const Scenario& s) {
  sim::SimReviewOptions o;
  o.requestFlow = s.review.requestFlow;
  o.launch = s.review.launch;
  o.latency = s.review.latency;
  o.sheetSeconds = s.review.sheetSeconds;
  return o;
}

// The store offers no newer version unless a scenario says so: an update ends the run.
sim::SimAppUpdateOptions UpdateFor(const Scenario& s) {
  sim::SimAppUpdateOptions o;
  o.check = s.update.check;
  o.available = s.update.available;
  o.stalenessDays = s.update.stalenessDays;
  o.priority = s.update.priority;
  o.latency = s.update.latency;
  o.downloadSeconds = s.update.downloadSeconds;
  // The simulated store calls a completion that installs and restarts "success".
  o.complete = s.update.complete == "restart" ? "success" : s.update.complete;
  return o;
}

sim::SimScreenOptions ScreenOptionsFor(const Scenario& s) {
  sim::SimScreenOptions o;
  // The loader has checked the name already.
  if (auto orientation = sim::SimScreen::orientationNamed(s.device.orientation)) {
    // Reached only for a name the simulator knows; otherwise the options keep their default
    // orientation.
    o.orientation = *orientation;
  }
  return o;
}

// The host's own web access; a headless run waits for each reply.
std::unique_ptr<platform::HttpClient> HostClient(bool waitForWebReplies,
                                                 std::function<bool()> stopWaiting) {
  // The waiting client takes ownership of the curl client and wraps it. Without waiting, the curl
  // client is returned bare and stopWaiting goes unused.
  auto curl = std::make_unique<http::CurlHttpClient>();
  if (!waitForWebReplies) return curl;
  return std::make_unique<WaitingHttpClient>(std::move(curl), std::move(stopWaiting));
}

}  // namespace

std::optional<AppSettings> AppServices::ReadSettings(const Scenario& scenario,
                                                     const std::filesystem::path& assetsDir,
                                                     const std::string& label, std::string& error,
                                                     bool* installFault) {
  // Cleared first, so a true left from an earlier call can't survive a success or a faulty
  // override.
  if (installFault != nullptr) *installFault = false;
  const auto file = assetsDir / "app.json";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot read the app's settings";
    if (installFault != nullptr) *installFault = true;
    return std::nullopt;
  }
  std::stringstream text;
  // An empty file inserts nothing and only marks this stream as failed; str() then gives empty
  // text, and settings.read() decides what that means.
  text << in.rdbuf();
  AppSettings settings;
  if (auto problem = settings.read(text.str())) {
    error = file.string() + ": " + problem->message();
    if (installFault != nullptr) *installFault = true;
    return std::nullopt;
  }
  // Applied after the file, so the scenario's values win over the installed ones. A problem here
  // leaves installFault false, because the scenario is at fault and not the install.
  if (auto problem = settings.applyOverrides(scenario.app)) {
    // With label demo.json, key Speed and expected "a number", this gives "demo.json: app.Speed:
    // expected a number"; with an empty key it gives "demo.json: app: expected a number".
    error = label + ": app" + (problem->key.empty() ? "" : "." + problem->key) + ": expected " +
            problem->expected;
    return std::nullopt;
  }
  return settings;
}

// Members are built in the order the header declares them, whatever the order written here.
// adUser_ must come before admob_ and max_, which are handed a reference to it; destruction runs
// in reverse, so both networks go before their user. The country lookup is switched on by the mere
// presence of its key among the scenario's overrides, whatever its value.
AppServices::AppServices(sim::SimEngine& engine, const Scenario& scenario, AppSettings settings,
                         bool waitForWebReplies, std::function<bool()> stopWaiting)
    : settings_(std::move(settings)),
      consent_(std::make_unique<sim::SimConsent>(engine, ConsentFor(scenario))),
      firebase_(std::make_unique<sim::SimFirebase>(engine, FirebaseFor(scenario))),
      adUser_(std::make_unique<sim::SimAdUser>(engine, AdUserFor(scenario))),
      screen_(std::make_unique<sim::SimScreen>(ScreenOptionsFor(scenario))),
      admob_(std::make_unique<sim::SimAdmob>(engine, *adUser_, NetworkFor(scenario.admob),
                                             sim::SimAdmobScreen{.screen = screen_.get()})),
      max_(std::make_unique<sim::SimMax>(engine, *adUser_, NetworkFor(scenario.max))),
      byteBrew_(std::make_unique<sim::SimSecondAnalytics>(engine, ByteBrewFor(scenario))),
      attribution_(std::make_unique<sim::SimAttribution>(engine, AttributionFor(scenario))),
      review_(std::make_unique<sim::SimReviewService>(engine, ReviewFor(scenario))),
      appUpdate_(std::make_unique<sim::SimAppUpdateService>(engine, UpdateFor(scenario))),
      notifications_(std::make_unique<sim::SimNotifications>()),
      http_(std::make_unique<DeviceHttpClient>(
          engine.device(), HostClient(waitForWebReplies, std::move(stopWaiting)))),
      countryLookup_(scenario.app.contains("CountryLookupBaseUrl")) {
  notifications_->install(engine.android(), engine.clock());
  sim::registerAppClasses(engine.android());
  // Without an adsConfig in the scenario, the engine's resource stays as it was.
  if (scenario.adsConfig) engine.resources().overrideText("AdsConfig", *scenario.adsConfig);
  // One launch, one manager: nothing of an earlier launch in this process carries over.
  FirebaseManager& manager = FirebaseManager::ResetInstance();
  PlaceholderReader::ResetInstance();
  FirebaseManagerLinks links;
  // These are borrowed pointers held by a process-wide manager, so its links are usable only while
  // firebase_ and the engine exist.
  links.firebase = firebase_.get();
  links.engine = &engine;
  // A fetch writes the switch the country lookup and the ads configuration's country rule read.
  links.canCheckCountryForAds = &CountrySpecificConditions::canCheckCountryForAds;
  linkAnalyticsServices(links);
  // The links are moved away here, so whatever the manager needs must be filled in above.
  manager.setLinks(std::move(links));
}

// Defined here because the header only forward-declares the simulator classes, and unique_ptr
// needs their full types to delete them.
AppServices::~AppServices() = default;

// Each call fills a new struct with pointers to the same objects; ownership stays here. The
// manager is looked up at call time, so a struct should be taken after the constructor's reset and
// not kept for a later launch.
SplashServices AppServices::splashServices() {
  SplashServices services;
  services.settings = &settings_;
  services.consent = consent_.get();
  services.firebaseManager = &FirebaseManager::Instance();
  services.admob = admob_.get();
  services.max = max_.get();
  services.byteBrew = byteBrew_.get();
  services.attribution = attribution_.get();
  // Part of firebase_, not a service of its own, so it lives exactly as long.
  services.messaging = &firebase_->messaging();
  services.review = review_.get();
  services.appUpdate = appUpdate_.get();
  services.screen = screen_.get();
  services.countryLookup = countryLookup_;
  services.http = http_.get();
  return services;
}

}  // namespace app
