/*
 * Plays the ad network for the simulator: calls change small state maps at once, and the answers
 * travel back through the engine's delayed queue. A load passes that queue twice, first for the
 * unit's latency and then inside post with zero delay, where the subscriptions are looked up.
 * Full-screen ads are handed to the SimAdUser, whose callbacks come back as click, reward and
 * hidden events, while views are registered with it and answer for their own visibility. Queued
 * lambdas capture keys and find their ad or view again on arrival, since either can change while
 * they wait.
 */
#include "platform/sim/SimMax.h"

#include <utility>

#include "platform/sim/SimAdErrors.h"
#include "platform/sim/SimEngine.h"

namespace sim {

using platform::MaxFullScreenEvents;
using platform::MaxFullScreenFormat;
using platform::MaxViewEvents;
using platform::MaxViewFormat;

namespace {

// The one reward of rewarded ads: show turns it into the text "1 Reward" for the presentation and
// passes the struct itself to onReceivedReward.
const platform::MaxReward kMaxReward{"Reward", 1};

using Edge = SimAdUser::Edge;

// Horizontal part of a position. Whatever is not listed as left or right counts as centred.
Edge Across(platform::MaxBannerPosition p) {
  using P = platform::MaxBannerPosition;
  if (p == P::TopLeft || p == P::CenterLeft || p == P::BottomLeft) return Edge::Start;
  if (p == P::TopRight || p == P::CenterRight || p == P::BottomRight) return Edge::End;
  return Edge::Centre;
}

// Vertical part of a position. The fallback here is End, not Centre, so BottomLeft gives Start
// across and End down.
Edge Down(platform::MaxBannerPosition p) {
  using P = platform::MaxBannerPosition;
  if (p == P::TopLeft || p == P::TopCenter || p == P::TopRight) return Edge::Start;
  if (p == P::Centered || p == P::CenterLeft || p == P::CenterRight) return Edge::Centre;
  return Edge::End;
}

}  // namespace

SimMax::SimMax(SimEngine& engine, SimAdUser& user, SimAdNetworkOptions options)
    : engine_(engine), user_(user), options_(std::move(options)) {
  if (options_.networkName.empty()) options_.networkName = "AppLovin";
}

const char* SimMax::formatName(MaxFullScreenFormat format) {
  switch (format) {
    case MaxFullScreenFormat::Interstitial:
      return "interstitial";
    case MaxFullScreenFormat::Rewarded:
      return "rewarded";
    case MaxFullScreenFormat::AppOpen:
      return "appOpen";
  }
  return "unknown";
}

const char* SimMax::formatName(MaxViewFormat format) {
  return format == MaxViewFormat::Mrec ? "mrec" : "banner";
}

// The spelling used inside MaxAdInfo. Traces and presentations take formatName instead, so one
// format is "INTER" to the app's handlers and "interstitial" in the trace.
const char* SimMax::infoFormat(MaxFullScreenFormat format) {
  switch (format) {
    case MaxFullScreenFormat::Interstitial:
      return "INTER";
    case MaxFullScreenFormat::Rewarded:
      return "REWARDED";
    case MaxFullScreenFormat::AppOpen:
      return "APPOPEN";
  }
  return "UNKNOWN";
}

const char* SimMax::infoFormat(MaxViewFormat format) {
  return format == MaxViewFormat::Mrec ? "MREC" : "BANNER";
}

// An empty format or unit leaves its member out of the record. `extra` is merged last, so a key
// that repeats one set here replaces it.
void SimMax::traceCall(const std::string& call, const std::string& format, const std::string& unit,
                       Json extra) const {
  Json members = {{"network", "max"}, {"call", call}};
  if (!format.empty()) members["format"] = format;
  if (!unit.empty()) members["unit"] = unit;
  for (auto it = extra.begin(); it != extra.end(); ++it) members[it.key()] = it.value();
  engine_.trace().add("ad", std::move(members));
}

// Returns a copy that the callers capture by value, so an event carries the data from when the
// info was built, not from when the event arrives.
platform::MaxAdInfo SimMax::info(const std::string& format, const std::string& unitId,
                                 const std::string& placement) const {
  const SimAdUnitSettings s = options_.unit(unitId);
  return {s.networkName, unitId, format, s.revenue, placement};
}

// ---- SDK

void SimMax::addInitializedListener(InitDone listener) {
  traceCall("addInitializedListener", "", "");
  initListeners_.push_back(std::move(listener));
  // A listener that comes after initialization is still answered through the queue, not inside
  // this call.
  if (initialized_) engine_.deliverLater(0, [this] { deliverInit(); });
}

void SimMax::deliverInit() {
  initialized_ = true;
  // Each listener once, in the order added; one added by a listener runs in this pass too.
  while (initNotified_ < initListeners_.size()) {
    // Copied and counted before it is called: the listener may add another one, which can move the
    // vector's storage. That addition also queues a further pass, which finds the index already at
    // the end and calls nobody twice.
    InitDone listener = initListeners_[initNotified_++];
    if (listener) listener(platform::MaxSdkConfiguration{true, "US"});
  }
}

void SimMax::setSdkKey(const std::string& key) {
  // The key is a secret of the app's account: the trace shows only that one was given.
  traceCall("setSdkKey", "", "", {{"length", key.size()}});
  sdkKey_ = key;
}

void SimMax::setUserId(const std::string& userId) {
  traceCall("setUserId", "", "", {{"value", userId}});
  userId_ = userId;
}

void SimMax::setHasUserConsent(bool consent) {
  traceCall("setHasUserConsent", "", "", {{"value", consent}});
  hasUserConsent_ = consent;
}

void SimMax::setIsAgeRestrictedUser(bool restricted) {
  traceCall("setIsAgeRestrictedUser", "", "", {{"value", restricted}});
  ageRestricted_ = restricted;
}

void SimMax::setDoNotSell(bool doNotSell) {
  traceCall("setDoNotSell", "", "", {{"value", doNotSell}});
  doNotSell_ = doNotSell;
}

// The first call alone schedules the answer. Later ones are traced and dropped, also while the
// first still waits for its delay.
void SimMax::initialize() {
  traceCall("initialize", "", "");
  if (initStarted_) return;
  initStarted_ = true;
  engine_.deliverLater(options_.initDelay(), [this] { deliverInit(); });
}

// Each query adds a trace record, even though the method is const. Code in this class reads the
// field directly and so leaves no record.
bool SimMax::isInitialized() const {
  traceCall("isInitialized", "", "", {{"value", initialized_}});
  return initialized_;
}

void SimMax::showMediationDebugger() {
  traceCall("showMediationDebugger", "", "");
}

void SimMax::setCreativeDebuggerEnabled(bool enabled) {
  traceCall("setCreativeDebuggerEnabled", "", "", {{"value", enabled}});
  creativeDebugger_ = enabled;
}

// ---- Subscriptions

SimMax::SubscriptionId SimMax::subscribe(MaxFullScreenFormat format, MaxFullScreenEvents events) {
  traceCall("subscribe", formatName(format), "");
  // Both kinds of subscription draw from one counter, so an id is in at most one of the two maps.
  // Ids only grow, which makes the order of the map the order of subscription.
  const SubscriptionId id = nextSubscription_++;
  fullScreenSubs_.emplace(id, std::make_pair(format, std::move(events)));
  return id;
}

SimMax::SubscriptionId SimMax::subscribe(MaxViewFormat format, MaxViewEvents events) {
  traceCall("subscribe", formatName(format), "");
  const SubscriptionId id = nextSubscription_++;
  viewSubs_.emplace(id, std::make_pair(format, std::move(events)));
  return id;
}

// Erases from both maps because the id does not tell its kind; an unknown id changes nothing.
// Events already posted but not yet delivered no longer reach this subscription.
void SimMax::unsubscribe(SubscriptionId id) {
  traceCall("unsubscribe", "", "", {{"id", id}});
  fullScreenSubs_.erase(id);
  viewSubs_.erase(id);
}

// Subscriptions are picked at delivery, not at the call. One added while the event waits still
// receives it; one added by a handler during the delivery does not.
void SimMax::post(MaxFullScreenFormat format,
                  std::function<void(const MaxFullScreenEvents&)> event) {
  engine_.deliverLater(0, [this, format, event = std::move(event)] {
    // Ids first: a handler may subscribe or unsubscribe.
    std::vector<SubscriptionId> ids;
    for (const auto& [id, sub] : fullScreenSubs_) {
      if (sub.first == format) ids.push_back(id);
    }
    for (SubscriptionId id : ids) {
      // An earlier handler in this loop may have removed it.
      auto it = fullScreenSubs_.find(id);
      if (it == fullScreenSubs_.end()) continue;
      // A copy, because a handler that unsubscribes itself erases the map entry, and with it the
      // function that is still running.
      const MaxFullScreenEvents events = it->second.second;
      event(events);
    }
  });
}

// Delivers as the full-screen version does, with the same list of ids and the same copy of the
// handlers, over the view subscriptions.
void SimMax::post(MaxViewFormat format, std::function<void(const MaxViewEvents&)> event) {
  engine_.deliverLater(0, [this, format, event = std::move(event)] {
    std::vector<SubscriptionId> ids;
    for (const auto& [id, sub] : viewSubs_) {
      if (sub.first == format) ids.push_back(id);
    }
    for (SubscriptionId id : ids) {
      auto it = viewSubs_.find(id);
      if (it == viewSubs_.end()) continue;
      const MaxViewEvents events = it->second.second;
      event(events);
    }
  });
}

// ---- Full-screen ads

void SimMax::load(MaxFullScreenFormat format, const std::string& unitId) {
  traceCall("load", formatName(format), unitId);
  // The first use of a unit creates its entry as Empty, the enumerator with value zero.
  AdState& state = ads_[{format, unitId}];
  // Two loads in quick succession thus share one answer.
  if (state == AdState::Loading) return;
  const SimAdUnitSettings settings = options_.unit(unitId);
  if (state == AdState::Ready) {
    // The ad it holds stays ready (also offline) and is answered as loaded once more.
    engine_.deliverLater(settings.loadLatency, [this, format, unitId] {
      if (ads_[{format, unitId}] != AdState::Ready) return;  // shown meanwhile
      const platform::MaxAdInfo adInfo = info(infoFormat(format), unitId);
      post(format, [unitId, adInfo](const MaxFullScreenEvents& e) {
        if (e.onLoaded) e.onLoaded(unitId, adInfo);
      });
    });
    return;
  }
  // Set before the wait, so that isReady stays false and repeated loads are dropped until the
  // answer is in.
  state = AdState::Loading;
  // The settings are those of the load call, but the connection is checked when the latency has
  // passed: a device that goes offline in between fails the load.
  engine_.deliverLater(settings.loadLatency, [this, format, unitId, settings] {
    AdState& s = ads_[{format, unitId}];
    if (const auto failure =
            SimAdErrors::loadFailure(engine_.device().internetReachable(), settings.fill)) {
      // Back to Empty, not left at Loading, or every later load of this unit would be ignored.
      s = AdState::Empty;
      const platform::MaxErrorInfo error{failure->code, failure->message};
      post(format, [unitId, error](const MaxFullScreenEvents& e) {
        if (e.onLoadFailed) e.onLoadFailed(unitId, error);
      });
      return;
    }
    // Changed before the event is posted, so isReady can already be true when onLoaded runs.
    s = AdState::Ready;
    const platform::MaxAdInfo adInfo = info(infoFormat(format), unitId);
    post(format, [unitId, adInfo](const MaxFullScreenEvents& e) {
      if (e.onLoaded) e.onLoaded(unitId, adInfo);
    });
  });
}

bool SimMax::isReady(MaxFullScreenFormat format, const std::string& unitId) const {
  // Uses find because a query must not create an entry; a unit that was never loaded is simply not
  // ready.
  const auto it = ads_.find({format, unitId});
  const bool ready = it != ads_.end() && it->second == AdState::Ready;
  traceCall("isReady", formatName(format), unitId, {{"value", ready}});
  return ready;
}

void SimMax::show(MaxFullScreenFormat format, const std::string& unitId,
                  const std::string& placement) {
  traceCall("show", formatName(format), unitId, {{"placement", placement}});
  // Built ahead of the checks because the failure event carries it too. All events of this
  // presentation share it, and with it the placement.
  const platform::MaxAdInfo adInfo = info(infoFormat(format), unitId, placement);
  auto fail = [this, format, unitId, adInfo](int code, const char* message) {
    const platform::MaxErrorInfo error{code, message};
    post(format, [unitId, error, adInfo](const MaxFullScreenEvents& e) {
      if (e.onDisplayFailed) e.onDisplayFailed(unitId, error, adInfo);
    });
  };
  auto it = ads_.find({format, unitId});
  // A unit never loaded, still loading, failed or already shown gets the same error.
  if (it == ads_.end() || it->second != AdState::Ready) {
    fail(SimAdErrors::kNotReady, SimAdErrors::kNotReadyMessage);
    return;
  }
  SimAdUser::Presentation p;
  p.network = "max";
  p.format = formatName(format);
  p.unit = unitId;
  p.rewarded = format == MaxFullScreenFormat::Rewarded;
  if (p.rewarded) p.reward = std::to_string(kMaxReward.amount) + " " + kMaxReward.label;
  p.onClick = [this, format, unitId, adInfo] {
    post(format, [unitId, adInfo](const MaxFullScreenEvents& e) {
      if (e.onClicked) e.onClicked(unitId, adInfo);
    });
  };
  p.onReward = [this, format, unitId, adInfo] {
    post(format, [unitId, adInfo](const MaxFullScreenEvents& e) {
      if (e.onReceivedReward) e.onReceivedReward(unitId, kMaxReward, adInfo);
    });
  };
  p.onClose = [this, format, unitId, adInfo] {
    post(format, [unitId, adInfo](const MaxFullScreenEvents& e) {
      if (e.onHidden) e.onHidden(unitId, adInfo);
    });
  };
  // The callbacks must be set by now, since the presentation is moved away here. A refusal leaves
  // the ad Ready, so a later show can still use it without a new load.
  if (!user_.present(std::move(p))) {
    fail(SimAdErrors::kAlreadyShowing, SimAdErrors::kAlreadyShowingMessage);
    return;
  }
  // Shown once: the unit needs a new load.
  it->second = AdState::Empty;
  post(format, [unitId, adInfo](const MaxFullScreenEvents& e) {
    if (e.onDisplayed) e.onDisplayed(unitId, adInfo);
  });
  // Revenue is reported when the ad is displayed, without waiting for it to close, and only if the
  // user's options ask for it.
  if (user_.options().paid) {
    post(format, [unitId, adInfo](const MaxFullScreenEvents& e) {
      if (e.onRevenuePaid) e.onRevenuePaid(unitId, adInfo);
    });
  }
}

// ---- Views

SimMax::View* SimMax::findView(const ViewKey& key) {
  // The pointer holds until the entry is erased, since a map does not move its nodes. Creating the
  // view again reuses the node, so the pointer alone cannot tell old from new.
  auto it = views_.find(key);
  return it == views_.end() ? nullptr : &it->second;
}

// Also serves as the visibility callback of the registered view. Looking it up by key gives false
// after destroyView instead of reaching into an erased entry.
bool SimMax::isViewVisible(MaxViewFormat format, const std::string& unitId) const {
  const auto it = views_.find({format, unitId});
  return it != views_.end() && it->second.loaded && it->second.shown;
}

void SimMax::createView(MaxViewFormat format, const std::string& unitId,
                        platform::MaxBannerPosition position) {
  traceCall("createView", formatName(format), unitId, {{"position", static_cast<int>(position)}});
  const ViewKey key{format, unitId};
  // The old registration has to go first: its id is lost once the entry is overwritten below.
  if (View* old = findView(key)) user_.removeView(old->userViewId);
  View view;
  view.serial = nextViewSerial_++;
  view.position = position;
  SimAdUser::View userView;
  userView.network = "max";
  userView.format = formatName(format);
  userView.unit = unitId;
  userView.across = Across(position);
  userView.down = Down(position);
  const bool mrec = format == MaxViewFormat::Mrec;
  userView.width = mrec ? 300 : 320;
  userView.height = mrec ? 250 : 50;
  // Captures the key, not a pointer, as the view is not stored yet and may be replaced later.
  userView.visible = [this, key] { return isViewVisible(key.first, key.second); };
  userView.click = [this, key] {
    const platform::MaxAdInfo adInfo = info(infoFormat(key.first), key.second);
    post(key.first, [unit = key.second, adInfo](const MaxViewEvents& e) {
      if (e.onClicked) e.onClicked(unit, adInfo);
    });
  };
  view.userViewId = user_.addView(std::move(userView));
  const std::uint64_t serial = view.serial;
  // The replacement starts unloaded and hidden even if the old view was on screen, so it needs its
  // own showView.
  views_[key] = std::move(view);

  const SimAdUnitSettings settings = options_.unit(unitId);
  engine_.deliverLater(settings.loadLatency, [this, key, serial, settings] {
    View* v = findView(key);
    // Drops answers meant for an earlier view. If a unit is created twice, with serials 1 and 2,
    // the first answer finds serial 2 and ends here; only the second one counts.
    if (!v || v->serial != serial) return;
    // On failure the view stays registered but unloaded. Loading starts only in createView, so
    // showing it does not try again.
    if (const auto failure =
            SimAdErrors::loadFailure(engine_.device().internetReachable(), settings.fill)) {
      const platform::MaxErrorInfo error{failure->code, failure->message};
      post(key.first, [unit = key.second, error](const MaxViewEvents& e) {
        if (e.onLoadFailed) e.onLoadFailed(unit, error);
      });
      return;
    }
    v->loaded = true;
    // Covers a showView that came before the load finished; in the opposite order showView makes
    // this call itself.
    if (v->shown) user_.viewShown(v->userViewId);
    const platform::MaxAdInfo adInfo = info(infoFormat(key.first), key.second);
    post(key.first, [unit = key.second, adInfo](const MaxViewEvents& e) {
      if (e.onLoaded) e.onLoaded(unit, adInfo);
    });
    viewReachScreenIfDue(key);
  });
}

// Called after a load and after showView, as either can be the last condition to be met. The flag
// lets it pass once per created view: hiding and showing again brings no second record and no
// second payment.
void SimMax::viewReachScreenIfDue(const ViewKey& key) {
  View* v = findView(key);
  if (!v || !v->loaded || !v->shown || v->onScreenForLoad) return;
  v->onScreenForLoad = true;
  traceCall("viewOnScreen", formatName(key.first), key.second);
  if (!user_.options().paid) return;
  const platform::MaxAdInfo adInfo = info(infoFormat(key.first), key.second);
  post(key.first, [unit = key.second, adInfo](const MaxViewEvents& e) {
    if (e.onRevenuePaid) e.onRevenuePaid(unit, adInfo);
  });
}

void SimMax::setViewExtraParameter(MaxViewFormat format, const std::string& unitId,
                                   const std::string& key, const std::string& value) {
  traceCall("setViewExtraParameter", formatName(format), unitId, {{"key", key}, {"value", value}});
  // Kept only if the view exists. Creating the view again starts with no parameters.
  if (View* v = findView({format, unitId})) v->extras[key] = value;
}

// The color goes into the trace and is not stored in the view.
void SimMax::setViewBackgroundColor(MaxViewFormat format, const std::string& unitId,
                                    platform::MaxColor color) {
  traceCall("setViewBackgroundColor", formatName(format), unitId,
            {{"color",
              {Trace::floatValue(color.red), Trace::floatValue(color.green),
               Trace::floatValue(color.blue), Trace::floatValue(color.alpha)}}});
}

void SimMax::showView(MaxViewFormat format, const std::string& unitId) {
  traceCall("showView", formatName(format), unitId);
  View* v = findView({format, unitId});
  // A show before createView is traced but not remembered.
  if (!v) return;
  v->shown = true;
  if (v->loaded) user_.viewShown(v->userViewId);
  viewReachScreenIfDue({format, unitId});
}

void SimMax::hideView(MaxViewFormat format, const std::string& unitId) {
  traceCall("hideView", formatName(format), unitId);
  // Clears only this flag. The loaded ad stays, so the next showView makes the view visible at
  // once.
  if (View* v = findView({format, unitId})) v->shown = false;
}

void SimMax::destroyView(MaxViewFormat format, const std::string& unitId) {
  traceCall("destroyView", formatName(format), unitId);
  auto it = views_.find({format, unitId});
  if (it == views_.end()) return;
  // The id lives in the entry, so it is used before the erase. A load still pending then finds no
  // view and sends neither onLoaded nor onLoadFailed.
  user_.removeView(it->second.userViewId);
  views_.erase(it);
}

}  // namespace sim
