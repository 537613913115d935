/*
 * Turns trace records into timeline marks and passes each to the sink as soon as it is complete.
 * Moments go out at once; scenes, lost focus, offline time and full-screen ads are held as open
 * spans until a later record closes them, so marks arrive in order of completion and not of start.
 * Records must be added in time order, and finish() comes last to close what is still open. Focus
 * and online changes made by the scenario take their values from the script, matched to the input
 * records by count.
 */
#include "app/report/ReportTimeline.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

#include "app/report/AdNames.h"
#include "platform/sim/Trace.h"

namespace app {

namespace {

// These names are both the row titles on the page and the keys the drawing script groups marks by,
// so marks meant for one row must use the same text.
constexpr const char* kScenes = "Scenes";
constexpr const char* kFocus = "Focus";
constexpr const char* kOnline = "Online";
constexpr const char* kAnswers = "Load answers (log)";
constexpr const char* kLog = "Log warnings and errors";
constexpr const char* kLifetimeValue = "userLevelLTV";
// The facade's own lines on every focus change.
constexpr const char* kFocusLost = "Quillora: The App is in Bckground";
// addLog() compares the whole line with these two, letter for letter, so they have to stay exactly
// as the log has them.
constexpr const char* kFocusBack = "Quillora: The App is No Longer in Bckground";

// Anything but a string comes back as JSON text: 3 as "3", null as "null". Callers for which an
// absent field should add nothing test is_string() first.
std::string AsText(const sim::Json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes of non-ASCII text can be where char is signed.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Calls that change what an ad does; queries (isReady, canShowAd, ...) are left out.
bool IsMarkedCall(const std::string& call) {
  static const std::set<std::string> calls = {
      "load",        "show",        "destroy",    "userClose",        "userClick",
      "userReward",  "bannerClick", "createView", "createBannerView", "showView",
      "hideView",    "destroyView", "showBanner", "hideBanner",       "hide",
      "viewOnScreen"};
  return calls.contains(call);
}

// Any name not listed falls to "failedToShow", so this relies on the caller passing only names
// that AdReportCopies::take() accepted as ad reports. A new kind of report needs its own line
// here.
const char* ReportKind(const std::string& name) {
  if (name == "AdRequest") return "request";
  if (name == "AdClick") return "click";
  if (name == "AdPaid") return "paid";
  return "failedToShow";
}

// A log line answering a load: "... Loaded ...", "... failed to load ...", "... Load Failed ...",
// AdMob's "...FailedToReceiveAd ..." (no fill). An update "NotDownloaded" is no ad's answer.
const char* LoadAnswer(const std::string& text) {
  const std::string lower = Lower(text);
  const auto has = [&lower](const char* part) { return lower.find(part) != std::string::npos; };
  // Failures are tested first, so a line that speaks of a failed load and also contains "loaded"
  // counts as failed.
  if (has("failed to load") || has("load failed") || has("failedtoload") ||
      has("failedtoreceivead")) {
    return "loadFailed";
  }
  // "downloaded" contains "loaded" and has to be ruled out by itself: "NotDownloaded" in lower
  // case matches both and gives nullptr. A line with neither a failure nor "loaded" is no answer
  // either.
  return has("loaded") && !has("not loaded") && !has("downloaded") ? "loaded" : nullptr;
}

}  // namespace

ReportTimeline::ReportTimeline(Script script, Sink sink)
    : script_(std::move(script)), sink_(std::move(sink)) {
  // A run that starts offline has no action to mark it, so its span is opened here at time 0.
  // setOnline(true) or finish() closes it.
  if (!script_.online) offline_ = OpenSpan{0, "offline (scenario device.online false)"};
}

void ReportTimeline::emit(const std::string& group, const std::string& lane,
                          const std::string& kind, double t, std::optional<double> end,
                          const std::string& label, std::optional<double> value) const {
  sink_(ReportItem{group, lane, kind, t, end, label, value});
}

void ReportTimeline::add(const sim::TraceRecord& record) {
  // Each record goes to shows_ first, whatever its type, as it does its own filtering. It returns
  // a show only when that show has just closed, so `to` is set and can be read. The closing record
  // then still gets its own "userClose" mark in addAd().
  if (const auto shown = shows_.add(record)) addShown(*shown, *shown->to);
  const std::string& type = record.type;
  if (type == "scene") {
    addScene(record);
  } else if (type == "ad") {
    addAd(record);
  } else if (type == "analytics") {
    addAnalytics(record);
  } else if (type == "log") {
    addLog(record);
  } else if (type == "input") {
    addInput(record);
  } else if (type == "prefs" && record["key"] == kLifetimeValue && record["value"].is_number()) {
    const double value = record["value"].get<double>();
    // Remembers that the run wrote a value itself, which makes storedLifetimeValue() leave out its
    // mark.
    lifetimeValueWritten_ = true;
    emit("ltv", kLifetimeValue, "ltv", record.t(), std::nullopt,
         fmt::format("userLevelLTV = {}", AsText(record["value"])), value);
  } else if (type == "quit") {
    emit("scene", kScenes, "quit", record.t(), std::nullopt, "the app quit");
  }
}

void ReportTimeline::addScene(const sim::TraceRecord& record) {
  const std::string name = AsText(record["name"]);
  const double t = record.t();
  if (record["event"] == "activated") {
    // A scene lasts until the next one is activated. With "Menu" activated at 0 s and "Game" at
    // 12.5 s, the second record emits "Menu" from 0 to 12.5 and opens "Game". The first activation
    // has nothing to close.
    if (scene_) emit("scene", kScenes, "scene", scene_->from, t, scene_->label);
    scene_ = OpenSpan{t, name};
  } else {
    emit("scene", kScenes, "loadStarted", t, std::nullopt, name + ": load started");
  }
}

void ReportTimeline::addAd(const sim::TraceRecord& record) {
  const AdNames ad = AdNames::of(record);
  const std::string call = AsText(record["call"]);
  if (ad.empty() || !IsMarkedCall(call)) return;
  std::string label = fmt::format("{} {} on {}", call, ad.format, ad.network);
  // Only a string is added; AsText() would turn a null unit into the word "null" in the label.
  if (record["unit"].is_string()) label += ", unit " + AsText(record["unit"]);
  if (record["placement"].is_string() && !AsText(record["placement"]).empty()) {
    label += ", placement " + AsText(record["placement"]);
  }
  emit("ad", ad.lane(), call, record.t(), std::nullopt, label);
}

void ReportTimeline::addAnalytics(const sim::TraceRecord& record) {
  const std::string service = AsText(record["service"]);
  const std::string name = AsText(record["name"]);
  const double t = record.t();
  // The event row gets every copy, one row for each service. Only the ad rows and the paid total
  // below count a report once.
  emit("event", "Events \xC2\xB7 " + service, service, t, std::nullopt, name);
  // take() remembers the copies it has seen, so it is called exactly once for each analytics
  // record; a second call could count or cancel a report wrongly.
  const AdNames ad = reports_.take(record);
  if (ad.empty()) return;
  const sim::Json& params = record["params"];
  std::string label = fmt::format("{} {} on {}", name, ad.format, ad.network);
  if (params.contains("Placeholder")) label += ", placeholder " + AsText(params["Placeholder"]);
  const auto value = name == "AdPaid" ? AdReportCopies::paidValue(record) : std::nullopt;
  if (value) {
    // Payments that name no currency share one total under the empty name.
    const std::string currency = params.contains("Currency") ? AsText(params["Currency"]) : "";
    label += fmt::format(", {:.6f} {}", *value, currency);
    // The map creates a missing currency at 0, and the reference updates the stored total in
    // place. After payments of 0.01 and 0.02 USD the second mark plots 0.03 and reads "paid so
    // far: 0.030000 USD".
    double& total = paidTotals_[currency];
    total += *value;
    emit("ltv", "Paid total \xC2\xB7 " + currency, "paidTotal", t, std::nullopt,
         fmt::format("paid so far: {:.6f} {}", total, currency), total);
  }
  // A payment whose value can't be read still gets its "paid" mark, without an amount, and leaves
  // the total as it was.
  emit("ad", ad.lane(), ReportKind(name), t, std::nullopt, label);
}

void ReportTimeline::addLog(const sim::TraceRecord& record) {
  const std::string text = AsText(record["text"]);
  const std::string level = AsText(record["level"]);
  const double t = record.t();
  // The reason is needed only when focus is lost, because it labels the span opened then; the
  // return passes an empty one.
  if (text == kFocusLost) setFocus(FocusSource::Facade, false, t, "the facade: in background");
  if (text == kFocusBack) setFocus(FocusSource::Facade, true, t, "");
  // The level is tested before the text, so a failed load logged as a warning or error appears in
  // the log row and not a second time among the load answers.
  if (level == "warning" || level == "error") {
    emit("log", kLog, level, t, std::nullopt, text);
  } else if (const char* answer = LoadAnswer(text)) {
    emit("answer", kAnswers, answer, t, std::nullopt, text);
  }
}

void ReportTimeline::addInput(const sim::TraceRecord& record) {
  const std::string action = AsText(record["do"]);
  // The value is not read from the record: the first focus action takes the first entry of
  // focusValues, the second the next, and so on. Every focus record has to pass through here once
  // or later ones get the wrong value. Actions beyond the end of the list are ignored.
  if (action == "focus" && focusActions_ < script_.focusValues.size()) {
    setFocus(FocusSource::Player, script_.focusValues[focusActions_++], record.t(),
             "scenario action focus");
  } else if (action == "online" && onlineActions_ < script_.onlineValues.size()) {
    setOnline(script_.onlineValues[onlineActions_++], record.t());
  }
}

// The end is passed separately because a show that is still open has no `to`; finish() gives the
// end of the run instead. The same span goes out twice, on the ad's own row and on the focus row,
// where it explains why the app was covered.
void ReportTimeline::addShown(const FullScreenShows::Shown& shown, double end) const {
  std::string label = fmt::format("{} on {} on screen", shown.ad.format, shown.ad.network);
  if (!shown.unit.empty()) label += ", unit " + shown.unit;
  if (!shown.to) label += " (still on screen at the end)";
  emit("ad", shown.ad.lane(), "onScreen", shown.from, end, label);
  emit("focus", kFocus, "adOnScreen", shown.from, end, "full-screen ad: " + label);
}

// Each source has its own flag, and the app counts as in the background while either is away. If
// the facade reports a loss at 3 s and the player at 3.1 s, and they return at 5 s and 5.2 s, one
// span from 3 to 5.2 comes out, labelled with the facade's reason because it came first.
void ReportTimeline::setFocus(FocusSource source, bool focus, double t, const std::string& why) {
  (source == FocusSource::Facade ? facadeAway_ : playerAway_) = !focus;
  const bool away = facadeAway_ || playerAway_;
  if (away && !background_) {
    background_ = OpenSpan{t, "no focus (" + why + ")"};
  } else if (!away && background_) {
    emit("focus", kFocus, "background", background_->from, t, background_->label);
    background_.reset();
  }
}

void ReportTimeline::setOnline(bool online, double t) {
  // Setting the state it already has changes nothing, so a repeated "offline" doesn't move the
  // start of the open span.
  if (!online && !offline_) {
    offline_ = OpenSpan{t, "offline (scenario action online false)"};
  } else if (online && offline_) {
    emit("online", kOnline, "offline", offline_->from, t, offline_->label);
    offline_.reset();
  }
}

void ReportTimeline::storedLifetimeValue(double value) {
  // A zero is not drawn, and neither is a stored value once the run has written its own or this
  // has been called before. Otherwise the mark goes at time 0, where the curve begins.
  if (lifetimeValueWritten_ || value == 0) return;
  lifetimeValueWritten_ = true;
  emit("ltv", kLifetimeValue, "ltv", 0, std::nullopt,
       fmt::format("userLevelLTV = {} (stored by an earlier launch)", AsText(sim::Json(value))),
       value);
}

// Ends everything still open at the end of the run. Call it once, after the last record: the three
// spans are cleared here, but shows_ keeps its ad, and a second call would emit that one again.
void ReportTimeline::finish(double end) {
  if (scene_) emit("scene", kScenes, "scene", scene_->from, end, scene_->label);
  if (background_) emit("focus", kFocus, "background", background_->from, end, background_->label);
  if (offline_) emit("online", kOnline, "offline", offline_->from, end, offline_->label);
  if (const auto onScreen = shows_.finish()) addShown(*onScreen, end);
  scene_.reset();
  background_.reset();
  offline_.reset();
}

}  // namespace app
