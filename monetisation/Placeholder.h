#pragma once

#include <cstdint>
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
  // Records the document gives as null, one bit each in the order above (Inter first): they
  // read as defaults, but the lookups that need "Inter" or "Config" count them as missing, and
  // so do the shows that go on a record (their guard reports it).
  std::uint8_t nullRecords = 0;
  static constexpr std::uint8_t kNullInter = 1u << 0;
  static constexpr std::uint8_t kNullConfig = 1u << 6;

  bool operator==(const Placeholder&) const = default;
};
