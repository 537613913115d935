/*
 * Runs one loaded full-screen ad from show to close. showWith() hands the simulated user a set of
 * callbacks, and each user action comes back through them as an event queued on the engine. The
 * callbacks and queued events hold shared pointers to the ad, so it has to be owned by a
 * shared_ptr before it is shown. Two flags govern it: shown_ blocks a second show, and destroyed_
 * silences whatever is still queued.
 */
#include "platform/sim/SimAdmobAd.h"

#include <utility>

#include "platform/sim/SimAdErrors.h"
#include "platform/sim/SimAdUser.h"
#include "platform/sim/SimAdmob.h"
#include "platform/sim/SimEngine.h"

namespace sim {

namespace {

const platform::AdmobReward kReward{"Reward", 1};

}  // namespace

SimAdmobAd::SimAdmobAd(SimAdmob& network, platform::AdmobFullScreenFormat format,
                       std::string unitId, SimAdUnitSettings settings)
    : network_(network),
      format_(format),
      unitId_(std::move(unitId)),
      settings_(std::move(settings)) {}

std::string SimAdmobAd::responseInfo() const {
  network_.traceCall("responseInfo", SimAdmob::formatName(format_), unitId_);
  return "{ \"adapter\": \"" + settings_.networkName + "\", \"unit\": \"" + unitId_ + "\" }";
}

void SimAdmobAd::setEvents(platform::AdmobFullScreenEvents events) {
  events_ = std::move(events);
}

bool SimAdmobAd::canShowAd() const {
  // Looks at this ad alone. With another ad on screen it can still answer true, and show() then
  // fails with the already-showing error.
  const bool can = !shown_ && !destroyed_;
  network_.traceCall("canShowAd", SimAdmob::formatName(format_), unitId_, {{"value", can}});
  return can;
}

bool SimAdmobAd::rewarded() const {
  return format_ == platform::AdmobFullScreenFormat::Rewarded ||
         format_ == platform::AdmobFullScreenFormat::RewardedInterstitial;
}

void SimAdmobAd::show() {
  network_.traceCall("show", SimAdmob::formatName(format_), unitId_);
  showWith(nullptr);
}

void SimAdmobAd::show(std::function<void(const platform::AdmobReward&)> onReward) {
  network_.traceCall("show", SimAdmob::formatName(format_), unitId_);
  showWith(std::move(onReward));
}

void SimAdmobAd::showWith(std::function<void(const platform::AdmobReward&)> onReward) {
  if (shown_ || destroyed_) {
    // The failure is an event too, so after destroy() a show ends in silence: post() drops it at
    // delivery.
    failToShow(SimAdErrors::kNotReady, SimAdErrors::kNotReadyMessage);
    return;
  }
  auto self = shared_from_this();
  SimAdUser::Presentation p;
  p.network = "admob";
  p.format = SimAdmob::formatName(format_);
  p.unit = unitId_;
  p.rewarded = rewarded();
  // The "1 " is written out by hand, so a change of the amount in kReward has to be repeated here.
  if (p.rewarded) p.reward = "1 " + kReward.type;
  p.onClick = [self] {
    self->post([](const auto& e) {
      if (e.onClicked) e.onClicked();
    });
  };
  p.onReward = [self, onReward] {
    if (!onReward) return;
    // The reward handler belongs to this one show and not to events_, so it is queued directly,
    // with the same destroyed check as post() makes.
    self->network_.engine().deliverLater(0, [self, onReward] {
      if (!self->destroyed_) onReward(kReward);
    });
  };
  p.onClose = [self] {
    self->post([](const auto& e) {
      if (e.onFullScreenContentClosed) e.onFullScreenContentClosed();
    });
  };
  if (!network_.user().present(std::move(p))) {
    failToShow(SimAdErrors::kAlreadyShowing, SimAdErrors::kAlreadyShowingMessage);
    return;
  }
  // Set after the user has accepted the ad: a show refused because another ad is up leaves this
  // one unused, and it can be tried again.
  shown_ = true;
  post([](const auto& e) {
    if (e.onFullScreenContentOpened) e.onFullScreenContentOpened();
  });
  post([](const auto& e) {
    if (e.onImpressionRecorded) e.onImpressionRecorded();
  });
  if (network_.user().options().paid) {
    const platform::AdmobPaidValue value{settings_.paidMicros, settings_.currency,
                                         platform::AdmobPaidPrecision::Precise};
    post([value](const auto& e) {
      if (e.onPaid) e.onPaid(value);
    });
  }
}

void SimAdmobAd::failToShow(int code, const char* message) {
  const platform::AdmobAdError error{code, message};
  post([error](const auto& e) {
    if (e.onFullScreenContentFailed) e.onFullScreenContentFailed(error);
  });
}

// The handlers are read at delivery, not when the event is queued, so a setEvents() call made in
// between decides who hears it.
void SimAdmobAd::post(std::function<void(const platform::AdmobFullScreenEvents&)> event) {
  auto self = shared_from_this();
  network_.engine().deliverLater(0, [self, event = std::move(event)] {
    if (self->destroyed_) return;
    // A copy: the handler may replace the events.
    const platform::AdmobFullScreenEvents events = self->events_;
    event(events);
  });
}

void SimAdmobAd::destroy() {
  network_.traceCall("destroy", SimAdmob::formatName(format_), unitId_);
  // An ad already presented stays on the user's screen until it is closed there; its callbacks
  // still run but nothing reaches the app.
  destroyed_ = true;
}

}  // namespace sim
