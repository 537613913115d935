/*
 * Builds a complete launch for the review and update tests. Launch tears down any earlier run,
 * creates the engine and the simulated services that refer to it, writes the stored settings and
 * loads the splash scene, which wires the facade with both managers. Tests then call the managers
 * directly and move time on with Run. The trace is cleared at the end of a launch, so helpers such
 * as Lines and Events report what happened after it.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/FirebaseManager.h"
#include "monetisation/GooglePlayReviewManager.h"
#include "monetisation/InAppUpdateManager.h"
#include "monetisation/Quillora.h"
#include "monetisation/ReviewAndUpdateBuilder.h"
#include "platform/GameObject.h"
#include "platform/sim/SimAppClasses.h"
#include "platform/sim/SimAppUpdateService.h"
#include "platform/sim/SimConsent.h"
#include "platform/sim/SimEngine.h"
#include "platform/sim/SimFirebase.h"
#include "platform/sim/SimReviewService.h"
#include "platform/sim/SimScreen.h"

// One launch of a splash scene with the facade and, beside it, the review and update managers
// on the simulated store. Firebase is ready when Launch returns, so events reach the trace.
class ReviewFixture : public ::testing::Test {
 protected:
  static constexpr const char* kSplash = "SplashScene";
  static constexpr const char* kMenu = "MainMenu";

  // Both functions may be left empty, and Launch then skips them.
  struct Setup {
    sim::SimReviewOptions review;
    sim::SimAppUpdateOptions update;
    sim::SimScreenOptions screen;
    std::function<void(platform::Prefs&)> prefs;  // stored settings before launch
    // More objects beside the facade (e.g. the rating dialog), built before it wakes.
    std::function<void(platform::Engine&, Quillora&, const platform::Screen&)> extras;
  };

  void TearDown() override { Shutdown(); }

  void Launch() { Launch(Setup()); }
  // May be called again within one test, as the loops over cases do. References taken earlier from
  // engine(), facade() or the managers are dead after that.
  void Launch(const Setup& setup) {
    Shutdown();
    sim::SimOptions options;
    options.assetsDir = GUNSIM_ASSETS_DIR;
    engine_ = std::make_unique<sim::SimEngine>(options);
    consent_ = std::make_unique<sim::SimConsent>(*engine_, sim::SimConsentOptions{});
    firebase_ = std::make_unique<sim::SimFirebase>(*engine_, sim::SimFirebaseOptions{});
    reviewService_ = std::make_unique<sim::SimReviewService>(*engine_, setup.review);
    updateService_ = std::make_unique<sim::SimAppUpdateService>(*engine_, setup.update);
    screen_ = std::make_unique<sim::SimScreen>(setup.screen);
    manager_ = std::make_unique<FirebaseManager>();
    FirebaseManagerLinks links;
    links.firebase = firebase_.get();
    links.engine = engine_.get();
    manager_->setLinks(std::move(links));
    sim::registerAppClasses(engine_->android());
    if (setup.prefs) setup.prefs(engine_->prefs());
    // Takes setup by value because the engine keeps this function, and the caller's Setup may be a
    // temporary that is gone before the engine is.
    engine_->registerScene(kSplash, [this, setup](platform::Engine& e) {
      auto& object = e.createObject("Quillora");
      // The object stays inactive while names, services and managers are set, so its components do
      // not wake before their links are in place. Activating it must remain the last step.
      object.setActive(false);
      auto& facade = object.addComponent<Quillora>();
      facade.SplashSceneName = kSplash;
      facade.MainMenuSceneName = kMenu;
      facade.setConsentService(consent_.get());
      facade.setFirebaseManager(manager_.get());
      ReviewAndUpdateBuilder::build(e, object, reviewService_.get(), updateService_.get());
      if (setup.extras) setup.extras(e, facade, *screen_);
      object.setActive(true);
    });
    engine_->registerScene(kMenu, [](platform::Engine& e) { e.createObject("MenuMarker"); });
    engine_->loadFirstScene(kSplash);
    engine_->runFrame();
    // Time for Firebase to become ready, which the next line insists on.
    Run(1.5);
    // A failed ASSERT returns from Launch alone, before the trace is cleared, and the calling test
    // still goes on.
    ASSERT_TRUE(manager_->isFirebaseOkToUse());
    engine_->trace().clear();
  }

  // Works on empty pointers too, so Launch can call it first and TearDown can call it at the end.
  void Shutdown() {
    engine_.reset();  // before the services whose answers it may still hold
    consent_.reset();
    firebase_.reset();
    reviewService_.reset();
    updateService_.reset();
    screen_.reset();
    manager_.reset();
  }

  // The accessors dereference without a check, so they are for use between Launch and Shutdown.
  sim::SimEngine& engine() { return *engine_; }
  sim::SimScreen& screen() { return *screen_; }
  Quillora& facade() { return *Quillora::Instance(); }
  GooglePlayReviewManager& review() { return *GooglePlayReviewManager::Instance(); }
  InAppUpdateManager& update() {
    // Found through the facade's object, so the manager has to sit on that object or below it.
    return *facade().gameObject().getComponentInChildren<InAppUpdateManager>();
  }
  sim::SimReviewService& reviewService() { return *reviewService_; }
  sim::SimAppUpdateService& updateService() { return *updateService_; }
  void Run(double seconds) { engine_->runFor(seconds); }

  // The facade log's lines, without its prefix.
  std::vector<std::string> Lines() {
    static const std::string prefix = "Quillora: ";
    std::vector<std::string> lines;
    for (const auto& record : engine_->trace().ofType("log")) {
      const auto text = record["text"].get<std::string>();
      // rfind from position 0 tests for a prefix: "Quillora: QC Started" becomes "QC Started", and
      // a line without the prefix is left out.
      if (text.rfind(prefix, 0) == 0) lines.push_back(text.substr(prefix.size()));
    }
    return lines;
  }
  std::size_t CountLine(const std::string& text) {
    std::size_t n = 0;
    for (const auto& line : Lines()) n += line == text ? 1 : 0;
    return n;
  }
  // Firebase events of that name, in the order sent.
  std::size_t Events(const std::string& name) {
    return engine_->trace().count("analytics", [&](const sim::TraceRecord& r) {
      return r["service"] == "firebase" && r["name"] == name;
    });
  }
  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& r : engine_->trace().ofType("analytics")) {
      if (r["service"] == "firebase") names.push_back(r["name"].get<std::string>());
    }
    return names;
  }
  // Answers of the simulated store for `type` ("review", "appUpdate") and `call`.
  std::size_t StoreAnswers(const std::string& type, const std::string& call) {
    return engine_->trace().count(type,
                                  [&](const sim::TraceRecord& r) { return r["call"] == call; });
  }

 private:
  // Left to the destructor, members would go in reverse order with the engine last. Shutdown
  // therefore resets them by hand, engine first.
  std::unique_ptr<sim::SimEngine> engine_;
  std::unique_ptr<sim::SimConsent> consent_;
  std::unique_ptr<sim::SimFirebase> firebase_;
  std::unique_ptr<sim::SimReviewService> reviewService_;
  std::unique_ptr<sim::SimAppUpdateService> updateService_;
  std::unique_ptr<sim::SimScreen> screen_;
  std::unique_ptr<FirebaseManager> manager_;
};
