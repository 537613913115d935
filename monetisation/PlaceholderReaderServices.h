#pragma once

#include <functional>
#include <string>

#include "monetisation/AdType.h"

namespace platform {
class Logger;
class Prefs;
class Resources;
}  // namespace platform

// What the ads configuration reader needs from outside, handed in by the facade so the reader
// never depends on it. Any member may be left empty; the step that needs it is then skipped.
// The services must outlive every later call of the reader.
struct PlaceholderReaderServices {
  platform::Resources* resources = nullptr;  // the local text resource "AdsConfig"
  platform::Logger* engineLog = nullptr;     // lines that bypass the facade's log
  platform::Prefs* prefs = nullptr;          // "IsRussia", for the country rule
  std::function<void(const std::string&)> facadeLog;
  // The remote switch that gates the country rule (canCheckCountryForAds).
  std::function<bool()> canCheckCountryForAds;
  // Copies the Configs settings of this "Config" record into their targets.
  std::function<void(const AdType& config)> applyConfigs;
};
