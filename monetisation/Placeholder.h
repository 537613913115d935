#pragma once

#include <string>

#include "monetisation/AdType.h"

// One section of the ads configuration. Every section has all eight records; which ones are
// read depends on the section (interstitials and rewarded videos per placeholder, the others
// once in "BannerAds", "OpenAds", "RVInters" and "Configs").
struct Placeholder {
  std::string Name;
  AdType Inter;
  AdType RV;
  AdType SimpleBanner;
  AdType MedRect;
  AdType OpenAd;
  AdType RVInter;
  AdType Config;

  bool operator==(const Placeholder&) const = default;
};
