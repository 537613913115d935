/*
 * Gives banner tests a small simulated app. Launch builds the engine, the ad user, both networks
 * and Firebase, then loads a splash scene whose builder puts the facade and the controllers on one
 * object. Tests act on the facade or a controller, move time on with Run and read what happened
 * from the engine's trace. The fixture owns the services and the scene only borrows pointers to
 * them, so a test must call Launch before using the other helpers.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/banners/AdmobBanners.h"
#include "ads/banners/MaxBanners.h"
#include "ads/open_ads/AdmobOpenAds.h"
#include "ads/open_ads/MaxOpenAds.h"
#include "analytics/FirebaseManager.h"
#include "monetisation/Quillora.h"
#include "platform/GameObject.h"
#include "platform/sim/SimAdUser.h"
#include "platform/sim/SimAdmob.h"
#include "platform/sim/SimEngine.h"
#include "platform/sim/SimFirebase.h"
#include "platform/sim/SimMax.h"

// A splash scene with the facade, both app-open and both banner controllers on the simulated
// networks. Firebase is present but never started, so the start-up trigger stays with the test.
class AdsFixture : public ::testing::Test {
 protected:
  static constexpr const char* kSplash = "SplashScene";
  static constexpr const char* kMenu = "MainMenu";

  // Without this the members would be destroyed in reverse order of declaration, which leaves the
  // engine until last.
  void TearDown() override { Shutdown(); }

  void Launch(sim::SimAdNetworkOptions admobOptions = {},
              sim::SimAdNetworkOptions maxOptions = {}) {
    // Lets a test launch more than once; on the first call the pointers are null and the resets do
    // nothing.
    Shutdown();
    sim::SimOptions options;
    options.assetsDir = GUNSIM_ASSETS_DIR;
    // Must come first, as everything built below takes a reference to it. The ad user likewise
    // precedes the two networks.
    engine_ = std::make_unique<sim::SimEngine>(options);
    user_ = std::make_unique<sim::SimAdUser>(*engine_, sim::SimAdUserOptions{});
    admob_ = std::make_unique<sim::SimAdmob>(*engine_, *user_, admobOptions);
    max_ = std::make_unique<sim::SimMax>(*engine_, *user_, maxOptions);
    firebase_ = std::make_unique<sim::SimFirebase>(*engine_, sim::SimFirebaseOptions{});
    manager_ = std::make_unique<FirebaseManager>();
    FirebaseManagerLinks links;
    links.firebase = firebase_.get();
    links.engine = engine_.get();
    manager_->setLinks(std::move(links));
    // The builder reads the networks and the manager through this, so they must exist before the
    // scene is loaded.
    engine_->registerScene(kSplash, [this](platform::Engine& e) {
      auto& object = e.createObject("Quillora");
      // Kept inactive until the IDs and networks are set, so that the components wake with their
      // settings in place.
      object.setActive(false);
      auto& facade = object.addComponent<Quillora>();
      facade.SplashSceneName = kSplash;
      facade.MainMenuSceneName = kMenu;
      facade.AdmobBannerID = "admob-banner";
      facade.AdmobBigBannerID = "admob-mrec";
      facade.ApplovinBannerUnitID = "max-banner";
      facade.ApplovinBigBannerUnitID = "max-mrec";
      facade.AdmobOpenAdID = "admob-open";
      facade.ApplovinOpenAdID = "max-open";
      facade.setFirebaseManager(manager_.get());
      object.addComponent<AdmobOpenAds>().setNetworks(admob_.get(), max_.get());
      object.addComponent<MaxOpenAds>().setNetworks(admob_.get(), max_.get());
      object.addComponent<AdmobBanners>().setNetwork(admob_.get());
      object.addComponent<MaxBanners>().setNetwork(max_.get());
      object.setActive(true);
    });
    engine_->registerScene(kMenu, [](platform::Engine& e) { e.createObject("MenuMarker"); });
    engine_->loadFirstScene(kSplash);
    engine_->runFrame();
  }

  void Shutdown() {
    // The engine goes first, since it may still hold answers meant for the services. The networks
    // then go before the ad user they refer to.
    engine_.reset();
    admob_.reset();
    max_.reset();
    user_.reset();
    firebase_.reset();
    manager_.reset();
  }

  Quillora& facade() { return *Quillora::Instance(); }
  void Run(double seconds) { engine_->runFor(seconds); }

  // Accepts a line with or without the facade's prefix: "X" counts both "Quillora: X" and a bare
  // "X".
  std::size_t CountLine(const std::string& text) {
    return engine_->trace().count("log", [&](const sim::TraceRecord& r) {
      return r["text"] == "Quillora: " + text || r["text"] == text;
    });
  }
  // The `ad` records of one network and call.
  std::vector<sim::TraceRecord> AdCalls(const std::string& network, const std::string& call) {
    std::vector<sim::TraceRecord> out;
    for (const auto& r : engine_->trace().ofType("ad")) {
      if (r["network"] == network && r["call"] == call) out.push_back(r);
    }
    return out;
  }

  std::unique_ptr<sim::SimEngine> engine_;
  std::unique_ptr<sim::SimAdUser> user_;
  std::unique_ptr<sim::SimAdmob> admob_;
  std::unique_ptr<sim::SimMax> max_;
  std::unique_ptr<sim::SimFirebase> firebase_;
  std::unique_ptr<FirebaseManager> manager_;
};
