/*
 * Builds a complete simulated launch for tests of the Firebase manager: engine, facade, Firebase
 * and manager, wired together in that order. A test launches, optionally starts Firebase, calls
 * the manager, then reads the engine's trace or the recorded hand-offs. AppsFlyer starts and
 * lifetime-value payments are captured in vectors instead of reaching a real service. The
 * accessors dereference what a launch creates, so one must come first.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analytics/FirebaseManager.h"
#include "monetisation/AdType.h"
#include "monetisation/PlaceholderReader.h"
#include "monetisation/Quillora.h"
#include "platform/GameObject.h"
#include "platform/sim/SimEngine.h"
#include "platform/sim/SimFirebase.h"

// The local ads configuration of these tests: its Configs record sets a 10 s timer and turns
// the no-internet check on, so a test can tell the local settings from remote ones.
inline const std::string kLocalAdsConfig =
    R"({"OpenAds":{"OpenAd":{"Enabled":true,"Network":2}},)"
    R"("Configs":{"Config":{"SDK_adTimerInter":10,"SDKEnableNoInternetCheck":true}}})";

// One launch of the device with a facade, the simulated Firebase and a fresh manager. The facade
// is disabled before its first frame, so only its fields, log and the operations the manager
// calls take part.
class FirebaseFixture : public ::testing::Test {
 protected:
  struct Setup {
    sim::SimFirebaseOptions firebase;
    std::filesystem::path dataDir;
    std::int64_t utcStartMillis = sim::SimOptions{}.utcStartMillis;
    std::string localAdsConfig = kLocalAdsConfig;
  };

  void Launch() { Launch(Setup()); }
  void Launch(const Setup& setup) {
    // Lets a test launch more than once. The recorded vectors are not cleared, so they add up over
    // the launches of one test.
    Shutdown();
    sim::SimOptions options;
    options.dataDir = setup.dataDir;
    options.utcStartMillis = setup.utcStartMillis;
    engine_ = std::make_unique<sim::SimEngine>(options);
    // Replaces the configuration text before the placeholder reader loads it further down.
    engine_->resources().overrideText("AdsConfig", setup.localAdsConfig);
    // The scene's builder fills in facade_, which the wiring below uses, so the first scene must
    // be loaded before that.
    engine_->registerScene("Splash", [this](platform::Engine& e) {
      auto& facade = e.createObject("Quillora").addComponent<Quillora>();
      facade.setEnabled(false);
      facade_ = &facade;
    });
    engine_->loadFirstScene("Splash");
    firebase_ = std::make_unique<sim::SimFirebase>(*engine_, setup.firebase);

    auto& reader = PlaceholderReader::Instance();
    PlaceholderReaderServices services;
    services.resources = &engine_->resources();
    services.engineLog = &engine_->log();
    services.prefs = &engine_->prefs();
    // Looks up facade_ when called and not when created, so it follows the current launch.
    services.facadeLog = [this](const std::string& msg) { facade_->log(msg); };
    services.applyConfigs = [this](const AdType& config) { facade_->applyConfigSettings(config); };
    services.canCheckCountryForAds = [this] { return canCheckCountry_; };
    reader.setServices(std::move(services));
    // The reader is a single shared instance that outlives a launch. Its old data is dropped
    // before the file is read, so one launch cannot see another's configuration.
    reader.root.reset();
    reader.getfromFile();

    manager_ = std::make_unique<FirebaseManager>();
    FirebaseManagerLinks links;
    links.firebase = firebase_.get();
    links.engine = engine_.get();
    // Passed by address, so a test can change the flag after the launch and the manager sees the
    // new value.
    links.canCheckCountryForAds = &canCheckCountry_;
    links.initAppsFlyer = [this](bool withFirebase) { appsFlyerStarts_.push_back(withFirebase); };
    links.updateUserLevelLTV = [this](double value, const std::string& format) {
      ltvPayments_.push_back({value, format});
    };
    manager_->setLinks(std::move(links));
    facade_->setFirebaseManager(manager_.get());
  }

  // Launches and lets Firebase start and complete its first fetch.
  void LaunchAndStart() { LaunchAndStart(Setup()); }
  void LaunchAndStart(const Setup& setup) {
    Launch(setup);
    manager().InitializeFirebase();
    // The extra second gives the first fetch time to finish after its latency has passed.
    engine().runFor(setup.firebase.fetchLatency + 1);
  }

  void Shutdown() {
    // Taken down in reverse order of building, as the manager holds plain pointers to Firebase and
    // the engine. The facade belongs to the engine, so its pointer is only cleared.
    manager_.reset();
    firebase_.reset();
    engine_.reset();
    facade_ = nullptr;
  }

  void TearDown() override { Shutdown(); }

  sim::SimEngine& engine() { return *engine_; }
  sim::SimFirebase& firebase() { return *firebase_; }
  FirebaseManager& manager() { return *manager_; }
  Quillora& facade() { return *facade_; }

  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    for (const auto& record : engine_->trace().ofType("log")) {
      lines.push_back(record["text"].get<std::string>());
    }
    return lines;
  }
  // Counts lines that equal the text in full; a line that merely contains it does not count.
  std::size_t CountLine(const std::string& text) const {
    std::size_t n = 0;
    for (const auto& line : LogLines()) n += line == text ? 1 : 0;
    return n;
  }
  void ClearTrace() { engine_->trace().clear(); }

  struct LtvPayment {
    double value;
    std::string format;
  };
  bool canCheckCountry_ = true;
  std::vector<bool> appsFlyerStarts_;
  std::vector<LtvPayment> ltvPayments_;

 private:
  std::unique_ptr<sim::SimEngine> engine_;
  std::unique_ptr<sim::SimFirebase> firebase_;
  std::unique_ptr<FirebaseManager> manager_;
  Quillora* facade_ = nullptr;
};
