#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/report/FullScreenShows.h"

namespace sim {
struct TraceRecord;
}

namespace app {

// A short readable account of a run, gathered from its trace records as they come.
class RunSummary {
 public:
  void add(const sim::TraceRecord& record);
  // Where the run ended (a quit may end it before its last record).
  void setEnd(double seconds, std::int64_t frames) {
    lastT_ = seconds;
    lastFrame_ = frames;
  }
  // Scenario actions that never ran: the run ended first.
  void setActionsNotReached(std::size_t count) { actionsNotReached_ = count; }
  void print(std::ostream& out) const;

  int vibrations() const { return vibrations_; }
  int torchFlashes() const { return torchFlashes_; }
  int soundsPlayed() const;

 private:
  // Counts by name, in the order names first appeared (so the text is the same every run).
  class Tally {
   public:
    void add(const std::string& name);
    int total() const;
    std::string text() const;  // "a x2, b"
    bool empty() const { return entries_.empty(); }

   private:
    std::vector<std::pair<std::string, int>> entries_;
  };

  std::int64_t lastFrame_ = 0;
  double lastT_ = 0;
  bool quit_ = false;
  std::vector<std::string> scenes_;
  Tally sounds_;
  int vibrations_ = 0;
  int torchFlashes_ = 0;
  Tally adsShown_;  // banners as shown, full-screen ads as they left the screen
  FullScreenShows fullScreenShows_;
  Tally events_;
  std::vector<std::pair<std::string, std::string>> prefs_;  // key -> last value, first-write order
  int prefsWrites_ = 0;
  std::size_t actionsNotReached_ = 0;
  int warnings_ = 0;
  int errors_ = 0;
  int inputsMissed_ = 0;
};

}  // namespace app
