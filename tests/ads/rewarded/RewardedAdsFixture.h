#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "ads/rewarded/RVManager.h"
#include "ads/rv_inter/AdmobRVInter.h"
#include "tests/ads/AdsFixture.h"

// The rewarded formats' view of the shared fixture: a launched splash scene (Firebase ready,
// layer initialised) with the facade, the rewarded video and rewarded interstitial controllers,
// and a small ads configuration of their own.
class RewardedAdsFixture : public AdsFixture {
 public:
  static constexpr const char* kAdmobRvUnit = kAdmobRv;
  static constexpr const char* kMaxRvUnit = kMaxRv;
  static constexpr const char* kRvInterUnit = kAdmobRvInter;

 protected:
  struct Setup : AdsFixture::Setup {
    Setup() {
      adsConfig = DefaultConfig();
      controllers = kRvController | kRvInterController;
      launchSeconds = 2;  // consent, Firebase start and fetch
      initialise = false;
    }
  };

  // "Reward" on MAX, "Revive" on AdMob, "Shop" switched off, "Menu" absent.
  static nlohmann::json DefaultConfig() {
    return {{"Reward", {{"Name", "Reward"}, {"RV", {{"Enabled", true}, {"Network", 1}}}}},
            {"Revive", {{"Name", "Revive"}, {"RV", {{"Enabled", true}, {"Network", 2}}}}},
            {"Shop", {{"Name", "Shop"}, {"RV", {{"Enabled", false}, {"Network", 2}}}}},
            {"RVInters", {{"Name", "RVInters"}, {"RVInter", {{"Enabled", true}, {"Network", 2}}}}}};
  }

  void Launch() { Launch(Setup()); }
  void Launch(const Setup& setup) {
    AdsFixture::Launch(setup);
    ASSERT_TRUE(manager_->isFirebaseOkToUse());
    facade().AdsSDKInitialized = true;
    engine().trace().clear();
  }

  RVManager& rv() { return *RVManager::Instance(); }
  AdmobRVInter& rvInter() { return *AdmobRVInter::Instance(); }

  bool Logged(const std::string& text) { return CountLine(text) > 0; }
};
