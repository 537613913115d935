#include "app/report/FullScreenShows.h"

#include "platform/sim/Trace.h"

namespace app {

std::optional<FullScreenShows::Shown> FullScreenShows::add(const sim::TraceRecord& record) {
  if (record.type != "ad") return std::nullopt;
  const AdNames ad = AdNames::of(record);
  if (ad.empty() || !ad.fullScreen()) return std::nullopt;
  const sim::Json& call = record["call"];
  // A show while another ad is up is refused by the network and never reaches the screen.
  if (call == "show" && !current_) {
    const sim::Json& unit = record["unit"];
    current_ = Shown{ad, unit.is_string() ? unit.get<std::string>() : "", record.t(), {}};
  } else if (call == "userClose" && current_) {
    Shown closed = *current_;
    closed.to = record.t();
    current_.reset();
    return closed;
  }
  return std::nullopt;
}

}  // namespace app
