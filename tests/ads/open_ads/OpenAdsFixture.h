#pragma once

#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "tests/ads/AdsFixture.h"

// The app-open controllers' view of the shared fixture: which controller serves a network code,
// edits of the ads configuration, and when the start-up was triggered.
class OpenAdsFixture : public AdsFixture {
 protected:
  static constexpr int kMaxNet = 1;
  static constexpr int kAdmobNet = 2;

  using Edit = std::function<void(nlohmann::json&)>;

  static Edit Edits(std::initializer_list<Edit> edits) {
    std::vector<Edit> all(edits);
    return [all](nlohmann::json& c) {
      for (const auto& e : all) e(c);
    };
  }
  // The "OpenAd" record: its network and when it shows.
  static Edit OpenAd(int network, int launchSession = 1, bool onLaunch = true, bool onResume = true,
                     int resumeSession = 1) {
    return [=](nlohmann::json& c) {
      auto& r = c["OpenAds"]["OpenAd"];
      r["Network"] = network;
      r["LaunchOpenAdSessionNumber"] = launchSession;
      r["ShowOnLaunch"] = onLaunch;
      r["ShowOnResume"] = onResume;
      r["ResumeOpenAdSessionNumber"] = resumeSession;
    };
  }
  // Interstitials, rewarded videos, banners and the rewarded interstitial, each on a network.
  static Edit Formats(int inter, int rv, int banner, int rvInter) {
    return [=](nlohmann::json& c) {
      for (auto& [name, section] : c.items()) {
        if (section.contains("Inter")) section["Inter"]["Network"] = inter;
        if (section.contains("RV")) section["RV"]["Network"] = rv;
      }
      c["BannerAds"]["SimpleBanner"]["Network"] = banner;
      c["BannerAds"]["MedRect"]["Network"] = banner;
      c["RVInters"]["RVInter"]["Network"] = rvInter;
    };
  }
  static Edit Config(const std::string& key, nlohmann::json value) {
    return [=](nlohmann::json& c) { c["Configs"]["Config"][key] = value; };
  }

  OpenAdsController& Controller(int network) {
    if (network == kAdmobNet) return *AdmobOpenAds::Instance();
    return *MaxOpenAds::Instance();
  }
  static const char* NetworkName(int network) { return network == kAdmobNet ? "admob" : "max"; }
  static const char* OpenUnit(int network) { return network == kAdmobNet ? kAdmobOpen : kMaxOpen; }
  // App-open loads on the controller's own network.
  std::size_t OpenLoads(int network) {
    return AdCalls(NetworkName(network), "load", OpenUnit(network)).size();
  }
  std::size_t OpenShows(int network) {
    return AdCalls(NetworkName(network), "show", OpenUnit(network)).size();
  }

  // The frame the controller took the start-up trigger (its launch test logs one line).
  std::optional<double> TriggerTime() {
    for (const auto& r : engine().trace().ofType("log")) {
      if (IsLine(r, "Session Check Matched for OpenAds. Should Show OpenAds.") ||
          IsLine(r, "OpenAds are Disabled because of Session Numbers.")) {
        return r.t();
      }
    }
    return std::nullopt;
  }
  // Runs until the controller has taken the trigger.
  void RunToTrigger() {
    for (int i = 0; i < 60 * 30 && !TriggerTime(); ++i) Frame();
    ASSERT_TRUE(TriggerTime().has_value());
  }
  // Leaves the app and comes back `seconds` of real time later.
  void LeaveAndReturn(double seconds = 1) {
    engine().setFocus(false);
    Run(seconds);
    engine().setFocus(true);
    Frame();
  }
};
