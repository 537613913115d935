#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/rewarded/RVManager.h"
#include "ads/rv_inter/AdmobRVInter.h"
#include "analytics/FirebaseManager.h"
#include "monetisation/PlaceholderReader.h"
#include "monetisation/Quillora.h"
#include "platform/GameObject.h"
#include "platform/sim/SimAdUser.h"
#include "platform/sim/SimAdmob.h"
#include "platform/sim/SimAppClasses.h"
#include "platform/sim/SimConsent.h"
#include "platform/sim/SimEngine.h"
#include "platform/sim/SimFirebase.h"
#include "platform/sim/SimMax.h"

// A launched splash scene with the facade (Firebase ready, layer initialised), the rewarded
// video and rewarded interstitial controllers, and both simulated ad networks.
class RewardedAdsFixture : public ::testing::Test {
 public:
  static constexpr const char* kAdmobRvUnit = "admob-rv";
  static constexpr const char* kMaxRvUnit = "max-rv";
  static constexpr const char* kRvInterUnit = "admob-rvinter";

 protected:
  struct Setup {
    nlohmann::json adsConfig = DefaultConfig();
    sim::SimAdNetworkOptions admob;
    sim::SimAdNetworkOptions max;
    sim::SimAdUserOptions user;
  };

  // "Reward" on MAX, "Revive" on AdMob, "Shop" switched off, "Menu" absent.
  static nlohmann::json DefaultConfig() {
    return {{"Reward", {{"Name", "Reward"}, {"RV", {{"Enabled", true}, {"Network", 1}}}}},
            {"Revive", {{"Name", "Revive"}, {"RV", {{"Enabled", true}, {"Network", 2}}}}},
            {"Shop", {{"Name", "Shop"}, {"RV", {{"Enabled", false}, {"Network", 2}}}}},
            {"RVInters", {{"Name", "RVInters"}, {"RVInter", {{"Enabled", true}, {"Network", 2}}}}}};
  }

  void TearDown() override { Shutdown(); }

  void Launch() { Launch(Setup()); }
  void Launch(const Setup& setup) {
    Shutdown();
    ResetReader();
    sim::SimOptions options;
    options.assetsDir = GUNSIM_ASSETS_DIR;
    engine_ = std::make_unique<sim::SimEngine>(options);
    consent_ = std::make_unique<sim::SimConsent>(*engine_, sim::SimConsentOptions{});
    firebase_ = std::make_unique<sim::SimFirebase>(*engine_, sim::SimFirebaseOptions{});
    manager_ = std::make_unique<FirebaseManager>();
    FirebaseManagerLinks links;
    links.firebase = firebase_.get();
    links.engine = engine_.get();
    manager_->setLinks(std::move(links));
    user_ = std::make_unique<sim::SimAdUser>(*engine_, setup.user);
    admob_ = std::make_unique<sim::SimAdmob>(*engine_, *user_, setup.admob);
    max_ = std::make_unique<sim::SimMax>(*engine_, *user_, setup.max);
    sim::registerAppClasses(engine_->android());
    engine_->resources().overrideText("AdsConfig", setup.adsConfig.dump());
    engine_->registerScene("SplashScene", [this](platform::Engine& e) { BuildScene(e); });
    engine_->registerScene("MainMenu", [](platform::Engine& e) { e.createObject("MenuMarker"); });
    engine_->loadFirstScene("SplashScene");
    engine_->runFor(2);  // consent, Firebase start and fetch
    ASSERT_TRUE(manager_->isFirebaseOkToUse());
    facade().AdsSDKInitialized = true;
    engine_->trace().clear();
  }

  void Shutdown() {
    engine_.reset();  // before the services whose answers it may still hold
    max_.reset();
    admob_.reset();
    user_.reset();
    consent_.reset();
    firebase_.reset();
    manager_.reset();
  }

  sim::SimEngine& engine() { return *engine_; }
  Quillora& facade() { return *Quillora::Instance(); }
  RVManager& rv() { return *RVManager::Instance(); }
  AdmobRVInter& rvInter() { return *AdmobRVInter::Instance(); }
  sim::SimAdUser& user() { return *user_; }
  void Run(double seconds) { engine_->runFor(seconds); }
  void Frame() { engine_->runFrame(); }

  bool Logged(const std::string& text) {
    return engine_->trace().count("log", [&](const sim::TraceRecord& r) {
      return r["text"] == "Quillora: " + text;
    }) > 0;
  }
  // Ad reports (named after their status) for this format, with their "AdPlatform".
  std::vector<std::string> Reports(const std::string& status, const std::string& format) {
    std::vector<std::string> platforms;
    for (const auto& r : engine_->trace().ofType("analytics")) {
      if (r["name"] != status) continue;
      std::string platform;
      bool formatMatches = false;
      for (const auto& p : r["params"].items()) {
        if (p.key() == "AdPlatform") platform = p.value().get<std::string>();
        if (p.key() == "AdFormat") formatMatches = p.value() == format;
      }
      if (formatMatches) platforms.push_back(platform);
    }
    return platforms;
  }
  std::size_t AdCalls(const std::string& network, const std::string& call,
                      const std::string& unit) {
    return engine_->trace().count("ad", [&](const sim::TraceRecord& r) {
      return r["network"] == network && r["call"] == call && r.members.contains("unit") &&
             r["unit"] == unit;
    });
  }

 private:
  static void ResetReader() {
    // The reader lives for the whole test binary: drop what an earlier launch derived.
    auto& reader = PlaceholderReader::Instance();
    reader.root.reset();
    reader.DoubleAdsEnabled = false;
    reader.areInterAdmob = reader.areInterMax = false;
    reader.areRewardedAdmob = reader.areRewardedMax = false;
    reader.areBannerAdmob = reader.areBannerMax = false;
  }

  void BuildScene(platform::Engine& e) {
    auto& object = e.createObject("Quillora");
    object.setActive(false);  // settings in place before the facade wakes
    auto& q = object.addComponent<Quillora>();
    q.SplashSceneName = "SplashScene";
    q.MainMenuSceneName = "MainMenu";
    q.AdmobRVideoID = kAdmobRvUnit;
    q.ApplovoinRewardedVideoUnitID = kMaxRvUnit;
    q.AdmobRVInterID = kRvInterUnit;
    q.setConsentService(consent_.get());
    q.setFirebaseManager(manager_.get());
    object.setActive(true);

    auto& rvObject = e.createObject("RVManager");
    rvObject.setActive(false);
    rvObject.addComponent<RVManager>().setNetworks(admob_.get(), max_.get());
    rvObject.setActive(true);

    auto& interObject = e.createObject("RVInter");
    interObject.setActive(false);
    interObject.addComponent<AdmobRVInter>().setNetwork(admob_.get());
    interObject.setActive(true);
  }

  std::unique_ptr<sim::SimEngine> engine_;
  std::unique_ptr<sim::SimConsent> consent_;
  std::unique_ptr<sim::SimFirebase> firebase_;
  std::unique_ptr<FirebaseManager> manager_;
  std::unique_ptr<sim::SimAdUser> user_;
  std::unique_ptr<sim::SimAdmob> admob_;
  std::unique_ptr<sim::SimMax> max_;
};
