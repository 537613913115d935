/*
 * Builds a simulated engine with its consent, Firebase and optional screen services, wires them
 * into the facade on a splash scene, and gives tests short helpers to drive and inspect the run. A
 * test fills a Setup, calls Launch, moves time with Run, and then reads state through the
 * accessors or counts records in the engine's trace. The accessors dereference what Launch
 * created, so Launch has to come first. Each Launch begins with Shutdown, so one test can launch
 * several times without carrying over the engine or its trace.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/FirebaseManager.h"
#include "monetisation/NoInternetDialogNames.h"
#include "monetisation/Quillora.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "platform/sim/SimAppClasses.h"
#include "platform/sim/SimConsent.h"
#include "platform/sim/SimEngine.h"
#include "platform/sim/SimFirebase.h"
#include "platform/sim/SimScreen.h"

// One launch of a splash scene holding the facade, with a main-menu scene to preload.
class QuilloraFixture : public ::testing::Test {
 protected:
  static constexpr const char* kSplash = "SplashScene";
  static constexpr const char* kMenu = "MainMenu";

  // Left at its defaults, this gives an online launch with no stored settings added, the shipped
  // ads config and no screen service.
  struct Setup {
    sim::SimConsentOptions consent;
    bool online = true;
    std::filesystem::path dataDir;
    std::function<void(platform::Prefs&)> prefs;             // stored settings before launch
    std::string adsConfig;                                   // replaces the shipped one when given
    std::optional<platform::ScreenOrientation> orientation;  // none: no screen service
  };

  void TearDown() override { Shutdown(); }

  static Setup WithConsent(sim::SimConsentOptions consent) {
    Setup s;
    s.consent = consent;
    return s;
  }
  static Setup WithPrefs(std::function<void(platform::Prefs&)> prefs) {
    Setup s;
    s.prefs = std::move(prefs);
    return s;
  }

  // Launches and lets the first frame run (the facade's start step).
  void Launch() { Launch(Setup()); }
  void Launch(const Setup& setup) {
    Shutdown();
    sim::SimOptions options;
    options.assetsDir = GUNSIM_ASSETS_DIR;
    options.dataDir = setup.dataDir;
    options.online = setup.online;
    engine_ = std::make_unique<sim::SimEngine>(options);
    // The consent and Firebase services take a reference to the engine, so the engine must be
    // built before them.
    consent_ = std::make_unique<sim::SimConsent>(*engine_, setup.consent);
    firebase_ = std::make_unique<sim::SimFirebase>(*engine_, sim::SimFirebaseOptions{});
    manager_ = std::make_unique<FirebaseManager>();
    FirebaseManagerLinks links;
    links.firebase = firebase_.get();
    links.engine = engine_.get();
    manager_->setLinks(std::move(links));
    sim::registerAppClasses(engine_->android());
    // Settings are written before the first scene loads, so the facade finds them as if an earlier
    // run had stored them.
    if (setup.prefs) setup.prefs(engine_->prefs());
    // Shutdown leaves the screen alone, so it is dropped here; otherwise a launch without an
    // orientation would hand the facade the screen of the launch before.
    screen_.reset();
    if (setup.orientation) {
      screen_ = std::make_unique<sim::SimScreen>(sim::SimScreenOptions{*setup.orientation});
    }
    if (!setup.adsConfig.empty()) engine_->resources().overrideText("AdsConfig", setup.adsConfig);
    // The lambda reads the service pointers when the scene loads, not when it is registered, so
    // they must all be set before loadFirstScene.
    engine_->registerScene(kSplash, [this](platform::Engine& e) {
      auto& object = e.createObject("Quillora");
      object.setActive(false);  // scene settings are in place before the facade wakes
      auto& facade = object.addComponent<Quillora>();
      facade.SplashSceneName = kSplash;
      facade.MainMenuSceneName = kMenu;
      facade.setConsentService(consent_.get());
      facade.setFirebaseManager(manager_.get());
      // Null when the setup gave no orientation, which is how a test runs the facade without a
      // screen.
      facade.setScreen(screen_.get());
      object.setActive(true);
    });
    engine_->registerScene(kMenu, [](platform::Engine& e) { e.createObject("MenuMarker"); });
    engine_->loadFirstScene(kSplash);
    engine_->runFrame();
  }

  // Resetting an empty pointer does nothing, so this may run before the first launch and again
  // from TearDown.
  void Shutdown() {
    engine_.reset();  // before the services whose answers it may still hold
    consent_.reset();
    firebase_.reset();
    manager_.reset();
  }

  sim::SimEngine& engine() { return *engine_; }
  // Looks the instance up on each call, so it needs a live facade but no reference kept from the
  // splash scene.
  Quillora& facade() { return *Quillora::Instance(); }
  FirebaseManager& manager() { return *manager_; }
  void Run(double seconds) { engine_->runFor(seconds); }
  void Init() {
    facade().initQuillora(platform::AdmobAdPosition::Bottom,
                          platform::MaxBannerPosition::BottomCenter, false);
  }

  // Covers the whole trace since the last launch, in the order of the records. Lines of another
  // level are left out, so an error line is found only when "error" is passed.
  std::vector<std::string> LogLines(const std::string& level = "info") {
    std::vector<std::string> lines;
    for (const auto& record : engine_->trace().ofType("log")) {
      if (record["level"] == level) lines.push_back(record["text"].get<std::string>());
    }
    return lines;
  }
  // The whole line must match, prefix included: a message logged as "still running" is counted as
  // "Quillora: still running".
  std::size_t CountLine(const std::string& text, const std::string& level = "info") {
    std::size_t n = 0;
    for (const auto& line : LogLines(level)) n += line == text ? 1 : 0;
    return n;
  }
  std::size_t AndroidCalls(const std::string& className, const std::string& method) {
    return engine_->trace().count("android", [&](const sim::TraceRecord& r) {
      return r["class"] == className && r["method"] == method;
    });
  }
  std::size_t Events(const std::string& name) {
    return engine_->trace().count("analytics",
                                  [&](const sim::TraceRecord& r) { return r["name"] == name; });
  }
  bool Shown(const std::string& name) { return engine_->findObject(name) != nullptr; }
  // Presses a shown button of the no-internet dialog and lets a frame pass.
  bool Press(const std::string& name) {
    auto* object = engine_->findObject(name);
    auto* button = object != nullptr ? object->getComponent<platform::Button>() : nullptr;
    const bool pressed = button != nullptr && button->click();
    engine_->runFrame();
    return pressed;
  }

 protected:
  // The simulated screen; only with `Setup::orientation`.
  sim::SimScreen& screen() { return *screen_; }

 private:
  // Members are destroyed in reverse order, which would leave the engine until last; the order
  // that Shutdown needs holds because TearDown calls it first.
  std::unique_ptr<sim::SimEngine> engine_;
  std::unique_ptr<sim::SimConsent> consent_;
  std::unique_ptr<sim::SimFirebase> firebase_;
  std::unique_ptr<sim::SimScreen> screen_;
  std::unique_ptr<FirebaseManager> manager_;
};
