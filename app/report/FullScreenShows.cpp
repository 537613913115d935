#include "app/report/FullScreenShows.h"

#include "platform/sim/Trace.h"

namespace app {

std::optional<FullScreenShows::Shown> FullScreenShows::add(const sim::TraceRecord& record) {
  const AdNames ad = AdNames::of(record);
  if (ad.empty() || !ad.fullScreen()) return std::nullopt;
  if (record.type == "ad") {
    const sim::Json& call = record["call"];
    if (call == "show") {
      if (current_) {
        ++refusals_[ad.lane()];
      } else {
        const sim::Json& unit = record["unit"];
        current_ = Shown{ad, unit.is_string() ? unit.get<std::string>() : "", record.t(), {}};
        shownFrame_ = record.frame;
      }
    } else if (call == "userClose" && current_) {
      Shown closed = *current_;
      closed.to = record.t();
      current_.reset();
      return closed;
    }
    return std::nullopt;
  }
  if (record["name"] == "AdFailedToShow") {
    int& refused = refusals_[ad.lane()];
    if (refused > 0) {
      --refused;
    } else if (current_ && current_->ad.lane() == ad.lane() && record.frame == shownFrame_) {
      // Only the answer to its own show call: a later request that finds nothing to show is
      // reported too, while this ad is still up.
      current_.reset();
    }
  }
  return std::nullopt;
}

}  // namespace app
