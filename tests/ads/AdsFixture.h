#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/banners/AdmobBanners.h"
#include "ads/banners/MaxBanners.h"
#include "ads/interstitials/InterestitialsManager.h"
#include "ads/open_ads/AdmobOpenAds.h"
#include "ads/open_ads/MaxOpenAds.h"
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

// A splash scene with the facade and the format controllers (all unless `controllers` says
// otherwise) on the simulated networks, shared by the format controllers' tests. A full launch
// runs as in the app: consent, Firebase and its fetch, whose end triggers the app-open start-up.
class AdsFixture : public ::testing::Test {
 protected:
  static constexpr const char* kSplash = "SplashScene";
  static constexpr const char* kMenu = "MainMenu";
  static constexpr const char* kAdmobOpen = "admob-open";
  static constexpr const char* kMaxOpen = "max-open";
  static constexpr const char* kAdmobInter = "admob-inter";
  static constexpr const char* kMaxInter = "max-inter-1";
  static constexpr const char* kMaxInterWithoutAdmob = "max-inter-2";
  static constexpr const char* kAdmobRv = "admob-rv";
  static constexpr const char* kMaxRv = "max-rv";
  static constexpr const char* kAdmobRvInter = "admob-rvinter";

  // The format controllers on the splash scene, any combination.
  static constexpr unsigned kOpenAdControllers = 1u << 0;  // AdmobOpenAds and MaxOpenAds
  static constexpr unsigned kBannerControllers = 1u << 1;  // AdmobBanners and MaxBanners
  static constexpr unsigned kInterController = 1u << 2;
  static constexpr unsigned kRvController = 1u << 3;
  static constexpr unsigned kRvInterController = 1u << 4;
  static constexpr unsigned kAllControllers = (1u << 5) - 1;

  struct Setup {
    // Replaces the shipped ads configuration; `edit` applies on top of either.
    std::optional<nlohmann::json> adsConfig;
    std::function<void(nlohmann::json&)> edit;
    int session = 1;
    sim::SimAdNetworkOptions admob;
    sim::SimAdNetworkOptions max;
    sim::SimAdUserOptions user;
    sim::SimFirebaseOptions firebase;
    double sceneLoadSeconds = 0.1;
    bool childDirected = false;
    unsigned controllers = kAllControllers;
    // false: no consent service. A long latency keeps the start-up trigger out of the way.
    bool consent = true;
    double consentLatency = sim::SimConsentOptions{}.latency;
    // How long the launch runs before the test takes over; one frame when 0.
    double launchSeconds = 0;
    // initQuillora at the end of the launch, as the app's splash does.
    bool initialise = true;
  };

  void TearDown() override { Shutdown(); }

  // The banner tests' launch: the layer not initialised, one frame run.
  void Launch(sim::SimAdNetworkOptions admobOptions = {},
              sim::SimAdNetworkOptions maxOptions = {}) {
    Setup setup;
    setup.admob = std::move(admobOptions);
    setup.max = std::move(maxOptions);
    setup.controllers = kOpenAdControllers | kBannerControllers;
    setup.consent = false;
    setup.initialise = false;
    Launch(setup);
  }

  void Launch(const Setup& setup) {
    Shutdown();
    ResetReader();
    sim::SimOptions options;
    options.assetsDir = GUNSIM_ASSETS_DIR;
    options.sceneLoadSeconds = setup.sceneLoadSeconds;
    engine_ = std::make_unique<sim::SimEngine>(options);
    if (setup.consent) {
      sim::SimConsentOptions consent;
      consent.latency = setup.consentLatency;
      consent_ = std::make_unique<sim::SimConsent>(*engine_, consent);
    }
    firebase_ = std::make_unique<sim::SimFirebase>(*engine_, setup.firebase);
    manager_ = std::make_unique<FirebaseManager>();
    FirebaseManagerLinks links;
    links.firebase = firebase_.get();
    links.engine = engine_.get();
    manager_->setLinks(std::move(links));
    user_ = std::make_unique<sim::SimAdUser>(*engine_, setup.user);
    admob_ = std::make_unique<sim::SimAdmob>(*engine_, *user_, setup.admob);
    max_ = std::make_unique<sim::SimMax>(*engine_, *user_, setup.max);
    sim::registerAppClasses(engine_->android());
    if (setup.adsConfig || setup.edit) {
      nlohmann::json config = setup.adsConfig ? *setup.adsConfig : ShippedConfig();
      if (setup.edit) setup.edit(config);
      engine_->resources().overrideText("AdsConfig", config.dump());
    }
    engine_->prefs().setInt("SDKsessionNumber", setup.session - 1);
    engine_->registerScene(kSplash, [this, setup](platform::Engine& e) { BuildScene(e, setup); });
    engine_->registerScene(kMenu, [](platform::Engine& e) { e.createObject("MenuMarker"); });
    engine_->loadFirstScene(kSplash);
    if (setup.launchSeconds > 0) {
      engine_->runFor(setup.launchSeconds);
    } else {
      engine_->runFrame();
    }
    if (setup.initialise) {
      facade().initQuillora(platform::AdmobAdPosition::Bottom,
                            platform::MaxBannerPosition::BottomCenter, false);
    }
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

  static nlohmann::json ShippedConfig() {
    std::ifstream in(std::string(GUNSIM_ASSETS_DIR) + "/Resources/AdsConfig.json");
    return nlohmann::json::parse(in);
  }

  static void ResetReader() {
    // The reader lives for the whole test binary: drop what an earlier launch derived.
    PlaceholderReader::ResetInstance();
  }

  Quillora& facade() { return *Quillora::Instance(); }
  sim::SimEngine& engine() { return *engine_; }
  sim::SimAdUser& user() { return *user_; }
  void Run(double seconds) { engine_->runFor(seconds); }
  // A click on the banner on screen pauses app-open ads and starts their release at once: 15 s
  // later a return may show one again.
  // `format`: "banner" or "mrec" (the medium rectangle).
  void ExpectABannerClickPausesOpenAdsUntilTheCountdownEnds(const std::string& format = "banner") {
    ASSERT_TRUE(user().bannerClick(format));
    Run(0.1);  // the click event arrives
    EXPECT_TRUE(facade().isBannerClicked);
    EXPECT_TRUE(facade().isOpenAdsPaused());
    Run(16);
    EXPECT_FALSE(facade().isOpenAdsPaused());
  }
  void Frame() { engine_->runFrame(); }

  // A line through the facade's log ("Quillora: " + text), or one the code writes straight to
  // the engine's log, given as kDirect + its text: each must come the way it should.
  static constexpr const char* kDirect = "\x01direct:";
  static constexpr const char* kPrefix = "Quillora: ";
  static bool IsLine(const sim::TraceRecord& r, const std::string& text) {
    if (r.type != "log") return false;
    if (text.rfind(kDirect, 0) == 0) return r["text"] == text.substr(std::string(kDirect).size());
    if (text.rfind(kPrefix, 0) == 0) return r["text"] == text;
    return r["text"] == kPrefix + text;
  }
  std::size_t CountLine(const std::string& text) {
    return engine_->trace().count("log",
                                  [&](const sim::TraceRecord& r) { return IsLine(r, text); });
  }
  std::vector<sim::TraceRecord> Lines(const std::string& text) {
    std::vector<sim::TraceRecord> out;
    for (const auto& r : engine_->trace().ofType("log")) {
      if (IsLine(r, text)) out.push_back(r);
    }
    return out;
  }
  std::vector<sim::TraceRecord> LinesStartingWith(const std::string& prefix) {
    std::vector<sim::TraceRecord> out;
    for (const auto& r : engine_->trace().ofType("log")) {
      const std::string text = r["text"].get<std::string>();
      const bool direct = prefix.rfind(kDirect, 0) == 0;
      const std::string wanted = direct ? prefix.substr(std::string(kDirect).size())
                                 : prefix.rfind(kPrefix, 0) == 0 ? prefix
                                                                 : kPrefix + prefix;
      if (text.rfind(wanted, 0) == 0) out.push_back(r);
    }
    return out;
  }
  // Time of the first such line, or none.
  std::optional<double> TimeOf(const std::string& text) {
    auto lines = Lines(text);
    if (lines.empty()) return std::nullopt;
    return lines.front().t();
  }
  // The `ad` records of one network and call (and unit, when given).
  std::vector<sim::TraceRecord> AdCalls(const std::string& network, const std::string& call,
                                        const std::string& unit = {}) {
    std::vector<sim::TraceRecord> out;
    for (const auto& r : engine_->trace().ofType("ad")) {
      if (r["network"] != network || r["call"] != call) continue;
      if (!unit.empty() && r["unit"] != unit) continue;
      out.push_back(r);
    }
    return out;
  }
  // Position of the first record matching `match` in the whole trace, or -1.
  long IndexOf(const std::function<bool(const sim::TraceRecord&)>& match) {
    const auto& records = engine_->trace().records();
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (match(records[i])) return static_cast<long>(i);
    }
    return -1;
  }
  static std::function<bool(const sim::TraceRecord&)> AdCall(const std::string& network,
                                                             const std::string& call,
                                                             const std::string& unit = {}) {
    return [=](const sim::TraceRecord& r) {
      return r.type == "ad" && r["network"] == network && r["call"] == call &&
             (unit.empty() || r["unit"] == unit);
    };
  }
  std::vector<sim::TraceRecord> Events(const std::string& name) {
    std::vector<sim::TraceRecord> out;
    for (const auto& r : engine_->trace().ofType("analytics")) {
      if (r["name"] == name) out.push_back(r);
    }
    return out;
  }
  static std::string Param(const sim::TraceRecord& r, const std::string& key) {
    for (const auto& p : r["params"].items()) {
      if (p.key() == key) {
        return p.value().is_string() ? p.value().get<std::string>() : p.value().dump();
      }
    }
    return {};
  }
  // Ad reports named after their status for one format, each with its "AdPlatform".
  std::vector<std::string> Reports(const std::string& status, const std::string& format) {
    std::vector<std::string> platforms;
    for (const auto& r : Events(status)) {
      if (Param(r, "AdFormat") == format) platforms.push_back(Param(r, "AdPlatform"));
    }
    return platforms;
  }
  // Time the main menu replaced the splash, or none.
  std::optional<double> MenuActivatedAt() {
    for (const auto& r : engine_->trace().ofType("scene")) {
      if (r["name"] == kMenu && r["event"] == "activated") return r.t();
    }
    return std::nullopt;
  }

  std::unique_ptr<sim::SimEngine> engine_;
  std::unique_ptr<sim::SimConsent> consent_;
  std::unique_ptr<sim::SimAdUser> user_;
  std::unique_ptr<sim::SimAdmob> admob_;
  std::unique_ptr<sim::SimMax> max_;
  std::unique_ptr<sim::SimFirebase> firebase_;
  std::unique_ptr<FirebaseManager> manager_;
  platform::GameObject* openAdBG_ = nullptr;

 private:
  void BuildScene(platform::Engine& e, const Setup& setup) {
    auto& object = e.createObject("Quillora");
    object.setActive(false);  // settings in place before the facade wakes
    auto& facade = object.addComponent<Quillora>();
    facade.SplashSceneName = kSplash;
    facade.MainMenuSceneName = kMenu;
    facade.isChildDirected = setup.childDirected;
    facade.AdmobBannerID = "admob-banner";
    facade.AdmobBigBannerID = "admob-mrec";
    facade.ApplovinBannerUnitID = "max-banner";
    facade.ApplovinBigBannerUnitID = "max-mrec";
    facade.AdmobOpenAdID = kAdmobOpen;
    facade.ApplovinOpenAdID = kMaxOpen;
    facade.ApplovinSDKKey = "max-sdk-key";
    facade.AdmobInterID = kAdmobInter;
    facade.ApplovoinInterestitialUnitID = kMaxInter;
    facade.ApplovoinInterestitialUnitIDWithoutAdmob = kMaxInterWithoutAdmob;
    facade.AdmobRVideoID = kAdmobRv;
    facade.ApplovoinRewardedVideoUnitID = kMaxRv;
    facade.AdmobRVInterID = kAdmobRvInter;
    if (consent_) facade.setConsentService(consent_.get());
    facade.setFirebaseManager(manager_.get());
    auto& backdrop = e.createObject("OpenAdBG", &object);
    backdrop.setActive(false);
    facade.OpenAdBG = openAdBG_ = &backdrop;
    auto child = [&](const char* name) -> platform::GameObject& {
      return e.createObject(name, &object);
    };
    const auto has = [&](unsigned controller) { return (setup.controllers & controller) != 0; };
    if (has(kInterController)) {
      child("InterestitialsManager")
          .addComponent<InterestitialsManager>()
          .setNetworks(admob_.get(), max_.get());
    }
    if (has(kRvController)) {
      child("RVManager").addComponent<RVManager>().setNetworks(admob_.get(), max_.get());
    }
    if (has(kRvInterController)) {
      auto& rvInter = child("AdmobRVInter");
      rvInter.addComponent<AdmobRVInter>().setNetwork(admob_.get());
      facade.RVInterObj = &rvInter;
    }
    if (has(kOpenAdControllers)) {
      child("AdmobOpenAds").addComponent<AdmobOpenAds>().setNetworks(admob_.get(), max_.get());
      child("MaxOpenAds").addComponent<MaxOpenAds>().setNetworks(admob_.get(), max_.get());
    }
    if (has(kBannerControllers)) {
      child("AdmobBanners").addComponent<AdmobBanners>().setNetwork(admob_.get());
      child("MaxBanners").addComponent<MaxBanners>().setNetwork(max_.get());
    }
    object.setActive(true);
  }
};
