#pragma once

namespace platform {

// Google AdMob banner sizes.
// AnchoredAdaptive: the anchored adaptive size for the current orientation at the full width.
enum class AdmobAdSize {
  Banner,
  MediumRectangle,
  IABBanner,
  Leaderboard,
  SmartBanner,
  AnchoredAdaptive
};

// Google AdMob screen positions.
enum class AdmobAdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// AppLovin MAX banner positions.
enum class MaxBannerPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};

}  // namespace platform
