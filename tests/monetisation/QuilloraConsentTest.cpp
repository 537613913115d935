/*
 * Launches the simulated app with different consent answers and checks what follows: whether
 * Firebase may be used, which scene is active and whether ad calls get through. Consent builds an
 * answer, the fixture's Launch feeds it in, and Run moves simulated time to the moment being
 * checked. Results are read from the facade, the manager and the engine's trace. The last test
 * builds its own engine, because it must set a facade field before the object is activated.
 */
#include <string>

#include "QuilloraFixture.h"

namespace {

// Three bools in a fixed order, so a swapped pair still compiles: (true, false, true) is a failed
// update with ads still allowed.
sim::SimConsentOptions Consent(bool updateError, bool formError, bool canRequestAds) {
  sim::SimConsentOptions o;
  o.updateError = updateError;
  o.formError = formError;
  o.canRequestAds = canRequestAds;
  return o;
}

class QuilloraConsentTest : public QuilloraFixture {};

TEST_F(QuilloraConsentTest, AnswersThatAllowTheStartupStartFirebaseAndReachTheMenu) {
  struct Case {
    const char* name;
    sim::SimConsentOptions consent;
    const char* line;  // the line the answer leaves, or empty
    const char* level;
  };
  // The form error row passes canRequestAds as false, yet the loop expects ads to be allowed for
  // it too.
  const Case cases[] = {
      {"granted", Consent(false, false, true), "", "info"},
      {"update error", Consent(true, false, true),
       "Quillora: Error in OnConsentInfoUpdated Consent information could not be updated.", "info"},
      {"form error", Consent(false, true, false), "Consent form could not be shown.", "error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Launch drops the previous row's engine first, so the count of one below covers this row's
    // trace alone.
    Launch(WithConsent(c.consent));
    Run(0.1);  // before the consent service answers
    EXPECT_FALSE(manager().isFirebaseOkToUse());
    Run(2);  // well before the five-second backup
    EXPECT_TRUE(manager().isFirebaseOkToUse());
    EXPECT_FALSE(facade().StartFirebaseInitialization);
    EXPECT_EQ(engine().scenes().activeScene(), kMenu);
    EXPECT_TRUE(facade().adsAllowedByConsent);
    if (*c.line != '\0') {
      EXPECT_EQ(CountLine(c.line, c.level), 1u);
    }
  }
}

TEST_F(QuilloraConsentTest, UpdateErrorSkipsTheForm) {
  Launch(WithConsent(Consent(true, false, true)));
  Run(1);
  EXPECT_EQ(engine().trace().count("consent"), 1u);
}

TEST_F(QuilloraConsentTest, AdsNotAllowedKeepsNetworksOffButReachesTheMenu) {
  Launch(WithConsent(Consent(false, false, false)));
  // Four seconds leave the splash in place; two more make six, past the five-second backup, and
  // the menu loads without Firebase.
  Run(4);
  EXPECT_EQ(engine().scenes().activeScene(), kSplash);
  Run(2);
  EXPECT_FALSE(manager().isFirebaseOkToUse());
  EXPECT_FALSE(facade().adsAllowedByConsent);
  EXPECT_EQ(CountLine("Firebase Not initialized timely, overriding Firebase."), 1u);
  EXPECT_EQ(engine().scenes().activeScene(), kMenu);
  EXPECT_EQ(facade().currentActiveSceneName, kMenu);
  EXPECT_EQ(Quillora::Instance(), &facade());  // the facade survived the switch

  // No gate reaches an ad network for the rest of the run.
  Init();
  facade().ShowBanner(Placeholders::Menu, platform::AdmobAdSize::Banner,
                      platform::AdmobAdPosition::Bottom, platform::MaxBannerPosition::BottomCenter);
  facade().showBigBanner(Placeholders::Menu, platform::AdmobAdPosition::Bottom,
                         platform::MaxBannerPosition::BottomCenter);
  EXPECT_FALSE(facade().ShowInterestitial(Placeholders::GamePlay, nullptr));
  facade().showRewardedVideoAds(Placeholders::Reward, nullptr, nullptr);
  facade().showRVInter(Placeholders::Reward, nullptr, nullptr);
  Run(1);
  // Five ad calls were made above, and the refusal line is expected five times.
  EXPECT_EQ(CountLine("Quillora: Ads are not allowed by the user's consent."), 5u);
  EXPECT_EQ(engine().trace().count("ad"), 0u);
  EXPECT_FALSE(engine().quitRequested());
}

TEST_F(QuilloraConsentTest, UnderAgeTagFollowsChildDirected) {
  for (const bool childDirected : {false, true}) {
    Shutdown();
    sim::SimOptions options;
    options.assetsDir = GUNSIM_ASSETS_DIR;
    sim::SimEngine engine(options);
    sim::SimConsent consent(engine, {});
    engine.registerScene(kSplash, [&](platform::Engine& e) {
      auto& object = e.createObject("Quillora");
      object.setActive(false);
      auto& facade = object.addComponent<Quillora>();
      facade.isChildDirected = childDirected;
      facade.setConsentService(&consent);
      object.setActive(true);
    });
    engine.loadFirstScene(kSplash);
    // One frame is enough for the tag to reach the consent service, so neither a menu scene nor a
    // Firebase manager is set up.
    engine.runFrame();
    EXPECT_EQ(consent.lastUnderAgeTag(), childDirected);
  }
}

}  // namespace
