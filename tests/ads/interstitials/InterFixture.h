#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/interstitials/InterestitialsManager.h"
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

// A splash scene with the facade and the interstitial controller on the simulated networks. The
// consent answers late unless asked otherwise, so no start-up trigger interferes.
class InterFixture : public ::testing::Test {
 protected:
  static constexpr const char* kAdmobUnit = "admob-inter";
  static constexpr const char* kMax1 = "max-inter-1";
  static constexpr const char* kMax2 = "max-inter-2";

  struct Setup {
    std::function<void(nlohmann::json&)> edit;  // of the shipped ads configuration
    int session = 1;
    sim::SimAdNetworkOptions admob;
    sim::SimAdNetworkOptions max;
    sim::SimAdUserOptions user;
    double consentLatency = 1000;
    // The reader's network flags (it lives for the whole test run, so they are set here).
    bool admobInters = true;
    bool maxInters = true;
    bool doubleAds = false;
  };

  void TearDown() override { Shutdown(); }

  void Launch(const Setup& setup) {
    Shutdown();
    sim::SimOptions options;
    options.assetsDir = GUNSIM_ASSETS_DIR;
    engine_ = std::make_unique<sim::SimEngine>(options);
    sim::SimConsentOptions consent;
    consent.latency = setup.consentLatency;
    consent_ = std::make_unique<sim::SimConsent>(*engine_, consent);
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
    std::ifstream in(std::string(GUNSIM_ASSETS_DIR) + "/Resources/AdsConfig.json");
    nlohmann::json config = nlohmann::json::parse(in);
    if (setup.edit) setup.edit(config);
    engine_->resources().overrideText("AdsConfig", config.dump());
    const int session = setup.session;
    engine_->prefs().setInt("SDKsessionNumber", session - 1);
    engine_->registerScene("SplashScene", [this](platform::Engine& e) {
      auto& object = e.createObject("Quillora");
      object.setActive(false);
      auto& facade = object.addComponent<Quillora>();
      facade.SplashSceneName = "SplashScene";
      facade.MainMenuSceneName = "MainMenu";
      facade.AdmobInterID = kAdmobUnit;
      facade.ApplovoinInterestitialUnitID = kMax1;
      facade.ApplovoinInterestitialUnitIDWithoutAdmob = kMax2;
      facade.setConsentService(consent_.get());
      facade.setFirebaseManager(manager_.get());
      object.setActive(true);
      auto& inters = e.createObject("InterestitialsManager");
      inters.setSurvivesSceneLoad(true);
      inters.setActive(false);
      inters.addComponent<InterestitialsManager>().setNetworks(admob_.get(), max_.get());
      inters.setActive(true);
    });
    engine_->registerScene("MainMenu", [](platform::Engine& e) { e.createObject("MenuMarker"); });
    engine_->loadFirstScene("SplashScene");
    engine_->runFrame();
    auto& reader = PlaceholderReader::Instance();
    reader.areInterAdmob = setup.admobInters;
    reader.areInterMax = setup.maxInters;
    reader.DoubleAdsEnabled = setup.doubleAds;
    facade().initQuillora(platform::AdmobAdPosition::Bottom,
                          platform::MaxBannerPosition::BottomCenter, false);
  }

  void Shutdown() {
    engine_.reset();
    max_.reset();
    admob_.reset();
    user_.reset();
    consent_.reset();
    firebase_.reset();
    manager_.reset();
  }

  sim::SimEngine& engine() { return *engine_; }
  sim::SimAdUser& user() { return *user_; }
  Quillora& facade() { return *Quillora::Instance(); }
  InterestitialsManager& inters() { return *InterestitialsManager::Instance(); }
  void Run(double seconds) { engine_->runFor(seconds); }

  // Asks as the game does, through the facade's gate.
  bool Ask(Placeholders placeholder) {
    return facade().ShowInterestitial(placeholder, [this] { ++closedCallbacks_; });
  }
  // The time gate open: the last full-screen ad long ago.
  void OpenTimeGate() { facade().lastAdShownTime -= std::chrono::hours(1); }

  std::size_t AdCalls(const std::string& network, const std::string& call,
                      const std::string& unit) {
    return engine_->trace().count("ad", [&](const sim::TraceRecord& r) {
      return r["network"] == network && r["call"] == call && r["unit"] == unit;
    });
  }
  std::vector<double> AdCallTimes(const std::string& network, const std::string& call,
                                  const std::string& unit) {
    std::vector<double> times;
    for (const auto& r : engine_->trace().ofType("ad")) {
      if (r["network"] == network && r["call"] == call && r["unit"] == unit) {
        times.push_back(r.t());
      }
    }
    return times;
  }
  std::size_t Count(const std::string& text) {
    std::size_t n = 0;
    for (const auto& r : engine_->trace().ofType("log")) {
      n += r["text"] == "Quillora: " + text ? 1 : 0;
    }
    return n;
  }
  std::size_t CountPrefix(const std::string& prefix) {
    std::size_t n = 0;
    for (const auto& r : engine_->trace().ofType("log")) {
      n += r["text"].get<std::string>().rfind("Quillora: " + prefix, 0) == 0 ? 1 : 0;
    }
    return n;
  }
  std::size_t Events(const std::string& name) {
    return engine_->trace().count("analytics",
                                  [&](const sim::TraceRecord& r) { return r["name"] == name; });
  }

  int closedCallbacks_ = 0;

 private:
  std::unique_ptr<sim::SimEngine> engine_;
  std::unique_ptr<sim::SimConsent> consent_;
  std::unique_ptr<sim::SimFirebase> firebase_;
  std::unique_ptr<FirebaseManager> manager_;
  std::unique_ptr<sim::SimAdUser> user_;
  std::unique_ptr<sim::SimAdmob> admob_;
  std::unique_ptr<sim::SimMax> max_;
};

// Edits of the ads configuration.
inline std::function<void(nlohmann::json&)> InterOn(const std::string& placeholder, int network,
                                                    bool doubleAds = false, int startFrom = 1) {
  return [=](nlohmann::json& c) {
    auto& inter = c[placeholder]["Inter"];
    inter["Enabled"] = true;
    inter["Network"] = network;
    inter["DoubleAds"] = doubleAds;
    inter["StartFromSession"] = startFrom;
  };
}
