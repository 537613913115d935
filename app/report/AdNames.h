#pragma once

#include <string>

namespace sim {
struct TraceRecord;
}

namespace app {

// The ad format and network a record is about, in the names of the `ad` records ("interstitial",
// "admob"), whether it came as an `ad` record or as an ad report of the analytics layer.
struct AdNames {
  std::string format;
  std::string network;

  bool empty() const { return format.empty() || network.empty(); }
  std::string lane() const { return format + " \xC2\xB7 " + network; }
  bool fullScreen() const;

  // Empty names when the record is about no format of a network.
  static AdNames of(const sim::TraceRecord& record);
  // The names an analytics ad report's parameters give, whichever service it went to.
  static AdNames ofReport(const sim::TraceRecord& record);
  // The analytics layer's names ("Interestitial", "Admob"); unknown ones are kept as they are.
  static std::string formatOfReport(const std::string& adFormat);
  static std::string networkOfReport(const std::string& adPlatform);
  // "AdRequest", "AdClick", "AdPaid", "AdFailedToShow" (the layer sends them to Firebase).
  static bool isAdReport(const std::string& eventName);
  // A call that shows a banner or medium rectangle: MAX's "showView", AdMob's "show". (An AdMob
  // banner also shows itself when it loads, with no call.)
  static bool isViewShowCall(const std::string& call);
  // The simulated network's record of a banner's or medium rectangle's ad reaching the screen,
  // once per ad loaded, whether a call showed it or it showed itself.
  static bool isViewOnScreen(const std::string& call);
};

}  // namespace app
