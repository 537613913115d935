// A phone without a network gets no ad from either network, whatever the units' fill; once it
// has one again, the next load fills.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/sim/SimAdTestBench.h"

namespace {

using adsim_test::Bench;
using sim::SimAdErrors;

// Each answer of a load: the error code of a failure, 0 for an ad.
using Answers = std::vector<int>;
// Starts one load on one of the networks' load paths; its answer goes into `answers`.
using StartLoad = std::function<void(Bench& b, Answers& answers)>;

void LoadAdmobFullScreen(Bench& b, Answers& answers) {
  b.admob.load(platform::AdmobFullScreenFormat::Interstitial, "unit", {},
               [&answers](std::shared_ptr<platform::AdmobFullScreenAd> ad,
                          const std::optional<platform::AdmobAdError>& error) {
                 answers.push_back(ad != nullptr ? 0 : error->code);
               });
}

void LoadMaxFullScreen(Bench& b, Answers& answers) {
  platform::MaxFullScreenEvents e;
  e.onLoaded = [&answers](const std::string&, const platform::MaxAdInfo&) { answers.push_back(0); };
  e.onLoadFailed = [&answers](const std::string&, const platform::MaxErrorInfo& error) {
    answers.push_back(error.code);
  };
  const auto id = b.max.subscribe(platform::MaxFullScreenFormat::Interstitial, e);
  b.max.load(platform::MaxFullScreenFormat::Interstitial, "unit");
  b.engine.runFor(2);
  b.max.unsubscribe(id);
}

void LoadMaxBanner(Bench& b, Answers& answers) {
  platform::MaxViewEvents e;
  e.onLoaded = [&answers](const std::string&, const platform::MaxAdInfo&) { answers.push_back(0); };
  e.onLoadFailed = [&answers](const std::string&, const platform::MaxErrorInfo& error) {
    answers.push_back(error.code);
  };
  const auto id = b.max.subscribe(platform::MaxViewFormat::Banner, e);
  b.max.createView(platform::MaxViewFormat::Banner, "unit",
                   platform::MaxBannerPosition::BottomCenter);
  b.engine.runFor(2);
  b.max.destroyView(platform::MaxViewFormat::Banner, "unit");
  b.max.unsubscribe(id);
}

void LoadAdmobBanner(Bench& b, Answers& answers) {
  auto view = b.admob.createBannerView("unit", b.admob.bannerSize(platform::AdmobAdSize::Banner),
                                       platform::AdmobAdPosition::Bottom);
  platform::AdmobBannerEvents e;
  e.onLoaded = [&answers] { answers.push_back(0); };
  e.onFailedToLoad = [&answers](const platform::AdmobAdError& error) {
    answers.push_back(error.code);
  };
  view->setEvents(e);
  view->load({});
  b.engine.runFor(2);
  view->destroy();
}

TEST(SimAdOffline, NoNetworkFailsEveryLoadAndTheNextLoadOnlineFills) {
  const std::pair<const char*, StartLoad> paths[] = {{"AdMob full-screen", LoadAdmobFullScreen},
                                                     {"AdMob banner", LoadAdmobBanner},
                                                     {"MAX full-screen", LoadMaxFullScreen},
                                                     {"MAX banner", LoadMaxBanner}};
  for (const auto& [name, load] : paths) {
    SCOPED_TRACE(name);
    Bench b;
    Answers answers;
    b.engine.device().setOnline(false);
    load(b, answers);
    b.engine.runFor(2);
    b.engine.device().setOnline(true);
    load(b, answers);
    b.engine.runFor(2);
    EXPECT_EQ(answers, (Answers{SimAdErrors::kNoNetwork, 0}));
  }
}

}  // namespace
