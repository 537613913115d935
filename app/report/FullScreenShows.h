#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/report/AdNames.h"

namespace sim {
struct TraceRecord;
}

namespace app {

// Which full-screen ads reached the screen, and for how long. The ad user shows one at a time:
// a `show` is on screen until its `userClose`, unless the layer reports it failed to show
// (not ready) in the frame of the call; a `show` while another ad is up is refused, and its failure
// report is expected.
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
  std::int64_t shownFrame_ = 0;          // the frame of current_'s show call
  std::map<std::string, int> refusals_;  // lane -> failure reports still to come
};

}  // namespace app
