#include "app/AppServices.h"

#include <fstream>
#include <sstream>

#include "analytics/FirebaseManager.h"
#include "platform/sim/SimAppClasses.h"
#include "platform/sim/SimConsent.h"
#include "platform/sim/SimEngine.h"
#include "platform/sim/SimFirebase.h"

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
  o.activateSucceeds = s.firebase.activate == "success";
  o.remote = s.firebase.remote;
  return o;
}

}  // namespace

std::optional<AppSettings> AppServices::ReadSettings(const Scenario& scenario,
                                                     const std::filesystem::path& assetsDir,
                                                     const std::string& label, std::string& error) {
  const auto file = assetsDir / "app.json";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot read the app's settings";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  AppSettings settings;
  if (auto problem = settings.read(text.str())) {
    error = file.string() + ": " + problem->message();
    return std::nullopt;
  }
  if (auto problem = settings.applyOverrides(scenario.app)) {
    error = label + ": app" + (problem->key.empty() ? "" : "." + problem->key) + ": expected " +
            problem->expected;
    return std::nullopt;
  }
  return settings;
}

AppServices::AppServices(sim::SimEngine& engine, const Scenario& scenario, AppSettings settings)
    : settings_(std::move(settings)),
      consent_(std::make_unique<sim::SimConsent>(engine, ConsentFor(scenario))),
      firebase_(std::make_unique<sim::SimFirebase>(engine, FirebaseFor(scenario))) {
  sim::registerAppClasses(engine.android());
  if (scenario.adsConfig) engine.resources().overrideText("AdsConfig", *scenario.adsConfig);
  // One launch, one manager: nothing of an earlier launch in this process carries over.
  FirebaseManager& manager = FirebaseManager::ResetInstance();
  FirebaseManagerLinks links;
  links.firebase = firebase_.get();
  links.engine = &engine;
  manager.setLinks(std::move(links));
}

AppServices::~AppServices() = default;

SplashServices AppServices::splashServices() {
  SplashServices services;
  services.settings = &settings_;
  services.consent = consent_.get();
  services.firebaseManager = &FirebaseManager::Instance();
  return services;
}

}  // namespace app
