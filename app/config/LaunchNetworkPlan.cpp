/*
 * Works out which ad networks a launch starts: the app-open ad's own network starts
 * unconditionally, the other one only when something in the document calls for it.
 */
#include "app/config/LaunchNetworkPlan.h"

namespace app {

LaunchNetworks LaunchNetworkPlan::derive(const ReaderFlags& flags,
                                         const std::optional<Placeholder>& openAds,
                                         const std::optional<Placeholder>& rvInters) {
  constexpr int kAdmob = 2;
  LaunchNetworks plan;
  // The defaults then stand: not triggered, no network, empty controller name.
  if (!openAds) return plan;
  plan.triggered = true;
  const bool anyMax = flags.areBannerMax || flags.areInterMax || flags.areRewardedMax;
  const bool anyAdmob = flags.areBannerAdmob || flags.areInterAdmob || flags.areRewardedAdmob ||
                        (rvInters && rvInters->RVInter.Network == kAdmob);
  if (openAds->OpenAd.Network == kAdmob) {
    plan.controller = "AdmobOpenAds";
    plan.admob = true;
    plan.max = anyMax;
  } else {
    plan.controller = "MaxOpenAds";
    plan.max = true;
    plan.admob = anyAdmob;
  }
  return plan;
}

}  // namespace app
