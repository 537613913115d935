#pragma once

// One switchboard record of the ads configuration. It carries the members of every format;
// each use reads only its own. The initial values are those of an absent member.
struct AdType {
  bool Enabled = false;
  int Network = 0;  // 1 AppLovin MAX, 2 Google AdMob, 3 the second MAX interstitial unit
  bool DoubleAds = false;
  bool Adaptive = false;
  bool Expandable = false;
  int StartFromSession = 0;
  bool ShowOnLaunch = false;
  bool ShowOnResume = false;
  int LaunchOpenAdSessionNumber = 0;
  int ResumeOpenAdSessionNumber = 0;

  // Layer-wide settings, read from the "Config" record of "Configs".
  bool SDKEnableLogs = true;
  bool SDKDoubleBannerAds = true;
  bool SDKEnableQualityControl = false;
  int SDK_adTimerInter = 30;
  bool SDKEnableFirebaseLogs = true;
  int SDKmaxWaitToShowOpenAd = 7;
  int UserReviewLevelNo = 7;
  bool SDKTestMode = false;
  bool SDKEnableNoInternetCheck = false;
  bool SDKEnableInAppReview = false;
  bool LogAdRequests = false;
  bool LogBannerAdData = false;
  bool SDKEnableAdBreak = false;
  int SDKAdBreakTimer = 90;
  bool byPassCutomRateUsDialog = true;
  bool SDKEnableForceUpdate = true;
  int SDKAdsCounterForTracking = 3;
  bool LogAFExtraEvents = false;

  bool operator==(const AdType&) const = default;
};
