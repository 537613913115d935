#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticsServiceLinks.h"
#include "analytics/ByteBrewHelper.h"
#include "analytics/FirebaseManager.h"
#include "analytics/Quillora_AppsFlyer.h"
#include "monetisation/Quillora.h"
#include "platform/GameObject.h"
#include "platform/sim/SimAttribution.h"
#include "platform/sim/SimEngine.h"
#include "platform/sim/SimFirebase.h"
#include "platform/sim/SimSecondAnalytics.h"

// A test developer key: long enough that a masked form cannot contain it.
inline const std::string kTestDevKey = "test-dev-key-7f3a9c21b4e8d605";

// One launch of a splash scene with the facade (started for real, no consent service), its
// ByteBrew helper object, the attribution object, the simulated Firebase, second analytics and
// attribution services, and FirebaseManager linked to the layer's analytics parts.
class AnalyticsLinkFixture : public ::testing::Test {
 protected:
  struct Setup {
    sim::SimFirebaseOptions firebase;
    sim::SimSecondAnalyticsOptions secondAnalytics;
    sim::SimAttributionOptions attribution;
    std::filesystem::path dataDir;
    bool online = true;
    bool enableByteBrew = true;
    bool isChildDirected = false;
    bool withAppsFlyerObject = true;
    std::function<void(platform::Prefs&)> prefs;  // stored settings before launch
  };

  void TearDown() override { Shutdown(); }

  void Launch() { Launch(Setup()); }
  void Launch(const Setup& setup) {
    Shutdown();
    sim::SimOptions options;
    options.assetsDir = GUNSIM_ASSETS_DIR;
    options.dataDir = setup.dataDir;
    options.online = setup.online;
    engine_ = std::make_unique<sim::SimEngine>(options);
    firebase_ = std::make_unique<sim::SimFirebase>(*engine_, setup.firebase);
    secondAnalytics_ = std::make_unique<sim::SimSecondAnalytics>(*engine_, setup.secondAnalytics);
    attribution_ = std::make_unique<sim::SimAttribution>(*engine_, setup.attribution);
    manager_ = std::make_unique<FirebaseManager>();
    FirebaseManagerLinks links;
    links.firebase = firebase_.get();
    links.engine = engine_.get();
    linkAnalyticsServices(links);
    manager_->setLinks(std::move(links));
    if (setup.prefs) setup.prefs(engine_->prefs());
    engine_->registerScene("SplashScene", [this, setup](platform::Engine& e) {
      auto& helperObject = e.createObject("ByteBrewHelper");
      helperObject.setActive(false);
      helperObject.addComponent<ByteBrewHelper>().setService(secondAnalytics_.get());
      if (setup.withAppsFlyerObject) {
        auto& appsFlyer = e.createObject("AppsFlyer").addComponent<Quillora_AppsFlyer>();
        appsFlyer.setServices(attribution_.get(), &firebase_->messaging());
        appsFlyer.AppsFlyerDevKey = kTestDevKey;
        appsFlyer.ItunesID = "com.gunsim.test";
      }
      auto& object = e.createObject("Quillora");
      object.setActive(false);  // scene settings are in place before the facade wakes
      auto& facade = object.addComponent<Quillora>();
      facade.SplashSceneName = "SplashScene";
      facade.MainMenuSceneName = "MainMenu";
      facade.EnableByteBrew = setup.enableByteBrew;
      facade.isChildDirected = setup.isChildDirected;
      facade.ByteBrewHelperObj = &helperObject;
      facade.setFirebaseManager(manager_.get());
      object.setActive(true);
    });
    engine_->registerScene("MainMenu", [](platform::Engine& e) { e.createObject("MenuMarker"); });
    engine_->loadFirstScene("SplashScene");
    engine_->runFrame();
  }

  // Runs frames until Firebase is ready (the defaults are in, the fetch is running).
  void RunUntilFirebaseReady() {
    for (int i = 0; i < 600 && !manager_->isFirebaseOkToUse(); ++i) engine_->runFrame();
    ASSERT_TRUE(manager_->isFirebaseOkToUse());
  }
  // Runs until Firebase is ready and the second analytics service is initialised.
  void RunUntilReady() {
    for (int i = 0;
         i < 600 && !(manager_->isFirebaseOkToUse() && secondAnalytics_->isInitialized()); ++i) {
      engine_->runFrame();
    }
    ASSERT_TRUE(manager_->isFirebaseOkToUse());
    ASSERT_TRUE(secondAnalytics_->isInitialized());
  }
  // Runs until the first fetch has completed and attribution has started.
  void RunUntilStarted() {
    for (int i = 0; i < 1200 && !StartedAttribution(); ++i) engine_->runFrame();
    ASSERT_TRUE(StartedAttribution());
  }
  bool StartedAttribution() { return attribution_->starts() > 0; }

  void Shutdown() {
    engine_.reset();  // before the services whose answers it may still hold
    attribution_.reset();
    secondAnalytics_.reset();
    firebase_.reset();
    manager_.reset();
  }

  sim::SimEngine& engine() { return *engine_; }
  FirebaseManager& manager() { return *manager_; }
  Quillora& facade() { return *Quillora::Instance(); }
  sim::SimFirebase& firebase() { return *firebase_; }
  sim::SimSecondAnalytics& secondAnalytics() { return *secondAnalytics_; }
  sim::SimAttribution& attribution() { return *attribution_; }

  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    for (const auto& record : engine_->trace().ofType("log")) {
      lines.push_back(record["text"].get<std::string>());
    }
    return lines;
  }
  std::size_t CountLine(const std::string& text) const {
    std::size_t n = 0;
    for (const auto& line : LogLines()) n += line == text ? 1 : 0;
    return n;
  }
  // `analytics` records of one service, optionally of one event name.
  std::vector<sim::TraceRecord> Analytics(const std::string& service,
                                          const std::string& name = "") const {
    std::vector<sim::TraceRecord> out;
    for (const auto& r : engine_->trace().ofType("analytics")) {
      if (r["service"] == service && (name.empty() || r["name"] == name)) out.push_back(r);
    }
    return out;
  }
  // `type` records with this `call`.
  std::vector<sim::TraceRecord> Calls(const std::string& type, const std::string& call) const {
    std::vector<sim::TraceRecord> out;
    for (const auto& r : engine_->trace().ofType(type)) {
      if (r["call"] == call) out.push_back(r);
    }
    return out;
  }

 private:
  std::unique_ptr<sim::SimEngine> engine_;
  std::unique_ptr<sim::SimFirebase> firebase_;
  std::unique_ptr<sim::SimSecondAnalytics> secondAnalytics_;
  std::unique_ptr<sim::SimAttribution> attribution_;
  std::unique_ptr<FirebaseManager> manager_;
};
