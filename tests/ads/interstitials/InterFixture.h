#pragma once

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/interstitials/InterestitialsManager.h"
#include "monetisation/PlaceholderReader.h"
#include "tests/ads/AdsFixture.h"

// The interstitial controller's view of the shared fixture: the facade and that controller
// alone. The consent answers late unless asked otherwise, so no start-up trigger interferes.
class InterFixture : public AdsFixture {
 protected:
  static constexpr const char* kAdmobUnit = kAdmobInter;
  static constexpr const char* kMax1 = kMaxInter;
  static constexpr const char* kMax2 = kMaxInterWithoutAdmob;

  struct Setup : AdsFixture::Setup {
    // The reader's network flags, set once the first frame has derived its own.
    bool admobInters = true;
    bool maxInters = true;
    bool doubleAds = false;

    Setup() {
      controllers = kInterController;
      consentLatency = 1000;
    }
  };

  void Launch(const Setup& setup) {
    AdsFixture::Launch(setup);
    auto& reader = PlaceholderReader::Instance();
    reader.areInterAdmob = setup.admobInters;
    reader.areInterMax = setup.maxInters;
    reader.DoubleAdsEnabled = setup.doubleAds;
  }

  InterestitialsManager& inters() { return *InterestitialsManager::Instance(); }

  // Asks as the game does, through the facade's gate.
  bool Ask(Placeholders placeholder) {
    return facade().ShowInterestitial(placeholder, [this] { ++closedCallbacks_; });
  }
  // The time gate open: the last full-screen ad long ago.
  void OpenTimeGate() { facade().lastAdShownTime -= std::chrono::hours(1); }
  // The device's clock now, as the facade keeps its times.
  UtcTime Now() { return UtcTime(std::chrono::milliseconds(engine().clock().utcNowMillis())); }
  // The time between full-screen ads counts from the close just seen, whether the ad paid or not.
  void ExpectTimeGateStartedAtTheClose() {
    EXPECT_LE(facade().lastAdShownTime, Now());
    EXPECT_LE(Now() - facade().lastAdShownTime, std::chrono::milliseconds(40));
  }

  std::vector<double> AdCallTimes(const std::string& network, const std::string& call,
                                  const std::string& unit) {
    std::vector<double> times;
    for (const auto& r : AdCalls(network, call, unit)) times.push_back(r.t());
    return times;
  }

  int closedCallbacks_ = 0;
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
