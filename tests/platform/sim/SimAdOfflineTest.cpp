// A phone without a network gets no ad from either network, whatever the units' fill: what
// counts is the network when the answer comes. Once it has one again, the next load fills.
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

// Each answer of a load: "ad", or the failure's code and message.
using Answers = std::vector<std::string>;

std::string Failure(int code, const std::string& message) {
  return std::to_string(code) + " " + message;
}

// MAX's listeners of full-screen ads and of views answer loads alike.
template <typename Events>
Events MaxLoadAnswers(Answers& answers) {
  Events e;
  e.onLoaded = [&answers](const std::string&, const platform::MaxAdInfo&) {
    answers.push_back("ad");
  };
  e.onLoadFailed = [&answers](const std::string&, const platform::MaxErrorInfo& error) {
    answers.push_back(Failure(error.code, error.message));
  };
  return e;
}

// One of the networks' load paths: `listen` once, then `load` as often as wanted.
struct LoadPath {
  const char* name;
  std::function<void(Bench&, Answers&)> listen;
  std::function<void(Bench&, Answers&)> load;
};

std::vector<LoadPath> Paths() {
  auto views = std::make_shared<std::vector<std::shared_ptr<platform::AdmobBannerView>>>();
  return {
      {"AdMob full-screen", [](Bench&, Answers&) {},
       [](Bench& b, Answers& answers) {
         b.admob.load(platform::AdmobFullScreenFormat::Interstitial, "unit", {},
                      [&answers](std::shared_ptr<platform::AdmobFullScreenAd> ad,
                                 const std::optional<platform::AdmobAdError>& error) {
                        answers.push_back(ad ? "ad" : Failure(error->code, error->message));
                      });
       }},
      {"AdMob banner", [](Bench&, Answers&) {},
       [views](Bench& b, Answers& answers) {
         auto view =
             b.admob.createBannerView("unit", b.admob.bannerSize(platform::AdmobAdSize::Banner),
                                      platform::AdmobAdPosition::Bottom);
         platform::AdmobBannerEvents e;
         e.onLoaded = [&answers] { answers.push_back("ad"); };
         e.onFailedToLoad = [&answers](const platform::AdmobAdError& error) {
           answers.push_back(Failure(error.code, error.message));
         };
         view->setEvents(e);
         view->load({});
         views->push_back(view);  // kept until the test ends
       }},
      {"MAX full-screen",
       [](Bench& b, Answers& answers) {
         b.max.subscribe(platform::MaxFullScreenFormat::Interstitial,
                         MaxLoadAnswers<platform::MaxFullScreenEvents>(answers));
       },
       [](Bench& b, Answers&) {
         // A unit that holds an ad keeps it: show it first, so each load asks anew.
         if (b.max.isReady(platform::MaxFullScreenFormat::Interstitial, "unit")) {
           b.max.show(platform::MaxFullScreenFormat::Interstitial, "unit", "");
           b.engine.runFrame();  // on screen from the next tick
           ASSERT_TRUE(b.user.userClose());
           b.engine.runFrame();
         }
         b.max.load(platform::MaxFullScreenFormat::Interstitial, "unit");
       }},
      {"MAX banner",
       [](Bench& b, Answers& answers) {
         b.max.subscribe(platform::MaxViewFormat::Banner,
                         MaxLoadAnswers<platform::MaxViewEvents>(answers));
       },
       [](Bench& b, Answers&) {
         b.max.destroyView(platform::MaxViewFormat::Banner, "unit");
         b.max.createView(platform::MaxViewFormat::Banner, "unit",
                          platform::MaxBannerPosition::BottomCenter);
       }},
  };
}

TEST(SimAdOffline, ALoadAnsweredWithoutANetworkFailsWhateverItsUnitsFill) {
  const std::string noNetwork = Failure(SimAdErrors::kNoNetwork, "No network connection.");
  for (const bool fills : {true, false}) {
    for (const LoadPath& path : Paths()) {
      SCOPED_TRACE(std::string(path.name) + (fills ? "" : ", a unit that does not fill"));
      sim::SimAdNetworkOptions network;
      network.units["unit"].fill = fills;
      Bench b({}, network, network);
      Answers answers;
      path.listen(b, answers);
      auto& device = b.engine.device();
      // Offline when asked and answered; online again; offline only by the answer; online
      // again only by the answer (the load latency is 0.5 s).
      device.setOnline(false);
      path.load(b, answers);
      b.engine.runFor(1);
      device.setOnline(true);
      path.load(b, answers);
      b.engine.runFor(1);
      path.load(b, answers);
      b.engine.runFor(0.2);
      device.setOnline(false);
      b.engine.runFor(1);
      path.load(b, answers);
      b.engine.runFor(0.2);
      device.setOnline(true);
      b.engine.runFor(1);
      const std::string online = fills ? "ad" : Failure(SimAdErrors::kNoFill, "No fill.");
      EXPECT_EQ(answers, (Answers{noNetwork, online, noNetwork, online}));
    }
  }
}

}  // namespace
