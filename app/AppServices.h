#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Scenario.h"
#include "monetisation/AppSettings.h"
#include "platform/HttpClient.h"
#include "screens/SplashServices.h"

namespace sim {
class SimAdUser;
class SimAdmob;
class SimConsent;
class SimEngine;
class SimFirebase;
class SimAppUpdateService;
class SimAttribution;
class SimMax;
class SimNotifications;
class SimReviewService;
class SimScreen;
class SimSecondAnalytics;
}  // namespace sim

namespace app {

// The simulated outside services of one launch (consent, Firebase, the two ad networks and the
// user in front of their ads, the second analytics service, attribution, the store's review and
// update) and the app's scene settings, set up as the scenario says. The engine must be gone
// before these are (its pending answers call into them).
class AppServices {
 public:
  // assets/app.json with the scenario's `app` overrides; on a problem, the error line
  // "<label>: app.<setting>: <what was expected>" (label: the scenario file), or one naming
  // assets/app.json when the install itself is at fault (`installFault` then set).
  static std::optional<AppSettings> ReadSettings(const Scenario& scenario,
                                                 const std::filesystem::path& assetsDir,
                                                 const std::string& label, std::string& error,
                                                 bool* installFault = nullptr);

  // Web requests go out only while the simulated phone has a network. waitForWebReplies: each
  // is waited for (headless runs), unless `stopWaiting` says the user has interrupted the run;
  // otherwise the country lookup polls it frame by frame.
  AppServices(sim::SimEngine& engine, const Scenario& scenario, AppSettings settings,
              bool waitForWebReplies = false, std::function<bool()> stopWaiting = {});
  ~AppServices();
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  SplashServices splashServices();
  const AppSettings& settings() const { return settings_; }
  sim::SimFirebase& firebase() { return *firebase_; }
  // The phone's screen for ads and its user (the ad actions of a scenario).
  sim::SimAdUser& adUser() { return *adUser_; }
  // The phone's screen: the window turns it with its own.
  sim::SimScreen& screen() { return *screen_; }

 private:
  AppSettings settings_;
  std::unique_ptr<sim::SimConsent> consent_;
  std::unique_ptr<sim::SimFirebase> firebase_;
  std::unique_ptr<sim::SimAdUser> adUser_;
  // Before the networks: AdMob measures its banners against it.
  std::unique_ptr<sim::SimScreen> screen_;
  std::unique_ptr<sim::SimAdmob> admob_;
  std::unique_ptr<sim::SimMax> max_;
  std::unique_ptr<sim::SimSecondAnalytics> byteBrew_;
  std::unique_ptr<sim::SimAttribution> attribution_;
  std::unique_ptr<sim::SimReviewService> review_;
  std::unique_ptr<sim::SimAppUpdateService> appUpdate_;
  std::unique_ptr<sim::SimNotifications> notifications_;
  std::unique_ptr<platform::HttpClient> http_;
  bool countryLookup_ = false;
};

}  // namespace app
