#pragma once

// The first loads the launch makes of the other formats' controllers. Each forwards to that
// controller when it is live.
class OtherFormatLoads {
 public:
  static void loadAdmobInterAd();
  static void loadMaxAd();
  static void loadAdmobRewardedAds();
  static void loadAdmobRVInter();
};
