/*
 * Turns the stream of trace records into a few lines of text without keeping the records. Each
 * record is sorted by its type into counters, name tallies or last-value lists, and printing only
 * formats what has gathered there. The end time must be set after the last record, since every
 * added record overwrites it. Text taken from records passes through `TerminalValue` before it is
 * kept for printing, apart from ad formats, which get it inside the tally.
 */
#include "app/RunSummary.h"

#include <fmt/format.h>

#include <algorithm>
#include <ostream>

#include "app/TerminalText.h"
#include "app/report/AdNames.h"
#include "platform/sim/SimAndroid.h"
#include "platform/sim/Trace.h"

namespace app {

namespace {

// A string gives its bare characters, where `dump()` would add quotes; other values give their
// JSON text, so 3 becomes "3" and null becomes "null".
std::string Text(const sim::Json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// Class and method must match as a pair: "on" counts for the flashlight class alone, and
// "TurnOnTorch" for the extension class alone.
bool IsTorchOn(const std::string& cls, const std::string& method) {
  return (cls == sim::SimAndroid::kFlashlightClass && method == "on") ||
         (cls == sim::SimAndroid::kTorchExtensionClass && method == "TurnOnTorch");
}

std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : ", ") + item;
  return out;
}

}  // namespace

void RunSummary::Tally::add(const std::string& raw) {
  // Names from outside (events, clips) are kept as the terminal will show them.
  const std::string name = TerminalValue(raw);
  // A linear search keeps first-appearance order. It compares cleaned names, so two raw names that
  // look alike on the terminal share one count.
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const auto& entry) { return entry.first == name; });
  if (it == entries_.end()) {
    entries_.emplace_back(name, 1);
  } else {
    ++it->second;
  }
}

// Counts occurrences, not names: "a x2, b" totals 3.
int RunSummary::Tally::total() const {
  int sum = 0;
  for (const auto& entry : entries_) sum += entry.second;
  return sum;
}

std::string RunSummary::Tally::text() const {
  std::vector<std::string> parts;
  for (const auto& [name, count] : entries_) {
    parts.push_back(count == 1 ? name : fmt::format("{} x{}", name, count));
  }
  return Joined(parts);
}

int RunSummary::soundsPlayed() const {
  return sounds_.total();
}

void RunSummary::add(const sim::TraceRecord& record) {
  // A full-screen ad counts once it has left the screen (or at the end): a show the network
  // refused never reached it.
  if (const auto shown = fullScreenShows_.add(record)) adsShown_.add(shown->ad.format);
  // Taken from every record, whatever its type, so a summary without `setEnd` ends at the last
  // record.
  lastFrame_ = record.frame;
  lastT_ = record.t();
  const std::string& type = record.type;
  if (type == "scene") {
    if (record["event"] == "activated") scenes_.push_back(TerminalValue(Text(record["name"])));
  } else if (type == "sound") {
    // Other sound events are passed over, so a clip counts once per start.
    if (record["event"] == "play") sounds_.add(Text(record["clip"]));
  } else if (type == "android") {
    const std::string cls = Text(record["class"]);
    const std::string method = Text(record["method"]);
    if (method == "vibrate") ++vibrations_;
    if (IsTorchOn(cls, method)) ++torchFlashes_;
  } else if (type == "ad") {
    // Full-screen ads are left out because `fullScreenShows_` has already dealt with them above;
    // counting them here would count them twice.
    const AdNames ad = AdNames::of(record);
    if (!ad.empty() && !ad.fullScreen() && AdNames::isViewOnScreen(Text(record["call"]))) {
      adsShown_.add(ad.format);
    }
  } else if (type == "analytics") {
    // The service is part of the name, so one event sent to two services makes two entries.
    events_.add(Text(record["service"]) + ":" + Text(record["name"]));
  } else if (type == "prefs") {
    // Counts writes, while the list below holds one entry per key: writing a = 1 and then a = 2
    // gives 2 writes and shows "a = 2".
    ++prefsWrites_;
    // Stored values and event names may come from outside (a server's country name).
    const std::string key = TerminalValue(Text(record["key"]));
    const std::string value = TerminalValue(Text(record["value"]));
    auto it = std::find_if(prefs_.begin(), prefs_.end(),
                           [&](const auto& entry) { return entry.first == key; });
    if (it == prefs_.end()) {
      prefs_.emplace_back(key, value);
    } else {
      it->second = value;
    }
  } else if (type == "log") {
    if (record["level"] == "warning") ++warnings_;
    if (record["level"] == "error") ++errors_;
  } else if (type == "input") {
    // Any result other than "done" counts as a miss.
    if (record["result"] != "done") ++inputsMissed_;
  } else if (type == "quit") {
    quit_ = true;
  }
}

void RunSummary::print(std::ostream& out) const {
  out << fmt::format("run: {:.2f} s of device time, {} frames{}\n", lastT_, lastFrame_,
                     quit_ ? ", ended by the app quitting" : "");
  out << "scenes: " << (scenes_.empty() ? "none" : Joined(scenes_)) << "\n";
  out << fmt::format("sounds played: {}{}\n", sounds_.total(),
                     sounds_.empty() ? "" : " (" + sounds_.text() + ")");
  out << fmt::format("vibrations: {}\n", vibrations_);
  out << fmt::format("torch flashes: {}\n", torchFlashes_);
  // Works on a copy so that an ad still on screen at the end is counted without changing the
  // summary; printing twice gives the same text.
  Tally adsShown = adsShown_;
  if (const auto onScreen = fullScreenShows_.finish()) adsShown.add(onScreen->ad.format);
  out << fmt::format("ads shown: {}{}\n", adsShown.total(),
                     adsShown.empty() ? "" : " (" + adsShown.text() + ")");
  out << fmt::format("events: {}{}\n", events_.total(),
                     events_.empty() ? "" : " (" + events_.text() + ")");
  std::vector<std::string> settings;
  for (const auto& [key, value] : prefs_) settings.push_back(key + " = " + value);
  out << fmt::format("stored settings written: {}{}\n", prefsWrites_,
                     settings.empty() ? "" : " (" + Joined(settings) + ")");
  out << fmt::format("log warnings: {}, errors: {}\n", warnings_, errors_);
  // This line and the next appear only when there is something to report, unlike the counts above,
  // which are printed even at zero.
  if (inputsMissed_ > 0) {
    out << fmt::format("scenario actions that found nothing to act on: {}\n", inputsMissed_);
  }
  if (actionsNotReached_ > 0) {
    out << fmt::format("scenario actions the run ended before: {}\n", actionsNotReached_);
  }
}

}  // namespace app
