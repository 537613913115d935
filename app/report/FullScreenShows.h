#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/report/AdNames.h"

namespace sim {
struct TraceRecord;
}

namespace app {

// Which full-screen ads reached the screen, and for how long. The ad user shows one at a time:
// a `show` is on screen until its `userClose`; a `show` while another ad is up is refused. (The
// layer's "AdFailedToShow" reports answer requests it made no show call for: a second request,
// even in the frame of the first one's show, leaves that ad on screen.)
class FullScreenShows {
 public:
  struct Shown {
    AdNames ad;
    std::string unit;
    double from = 0;
    std::optional<double> to;  // none: still on screen when the run ended
  };

  // The ad that left the screen with this record, if any.
  std::optional<Shown> add(const sim::TraceRecord& record);
  // The ad still on screen at the end of the run, if any.
  std::optional<Shown> finish() const { return current_; }

 private:
  std::optional<Shown> current_;
};

}  // namespace app
