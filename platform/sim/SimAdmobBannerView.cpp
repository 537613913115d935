/*
 * Simulates a banner from creation to removal. create() registers the view with the simulated
 * user, who asks isVisible() and sends clicks back; load() and show() each try to put the view on
 * screen, whichever comes last succeeding. Going on screen stamps the view as the newest for
 * clicks and, once per filled load, records the impression and payment. App events are queued
 * through post(), except for load results, which are called directly from the delayed answer.
 */
#include "platform/sim/SimAdmobBannerView.h"

#include <utility>

#include "platform/sim/SimAdErrors.h"
#include "platform/sim/SimAdmob.h"
#include "platform/sim/SimEngine.h"

namespace sim {

namespace {

using Edge = SimAdUser::Edge;

// Top, Bottom and Center have no side of their own and end up in the middle.
Edge Across(platform::AdmobAdPosition p) {
  using P = platform::AdmobAdPosition;
  if (p == P::TopLeft || p == P::BottomLeft) return Edge::Start;
  if (p == P::TopRight || p == P::BottomRight) return Edge::End;
  return Edge::Centre;
}

// The three bottom positions share the last return, along with a value that is not listed.
Edge Down(platform::AdmobAdPosition p) {
  using P = platform::AdmobAdPosition;
  if (p == P::Top || p == P::TopLeft || p == P::TopRight) return Edge::Start;
  if (p == P::Center) return Edge::Centre;
  return Edge::End;
}

}  // namespace

std::shared_ptr<SimAdmobBannerView> SimAdmobBannerView::create(SimAdmob& network,
                                                               const std::string& unitId,
                                                               platform::AdmobBannerSize size,
                                                               platform::AdmobAdPosition position) {
  auto view = std::make_shared<SimAdmobBannerView>(network, unitId, size, position);
  network.traceCall("createBannerView", view->format_, unitId,
                    {{"width", size.width},
                     {"height", size.height},
                     {"adaptive", size.adaptive},
                     {"position", static_cast<int>(position)}});
  // Cannot move into the constructor: weak_from_this() gives an empty pointer until make_shared
  // has finished, and the view would then count as gone.
  view->registerWithUser();
  return view;
}

SimAdmobBannerView::SimAdmobBannerView(SimAdmob& network, std::string unitId,
                                       platform::AdmobBannerSize size,
                                       platform::AdmobAdPosition position)
    : network_(network),
      unitId_(std::move(unitId)),
      size_(size),
      position_(position),
      format_(size.width == 300 && size.height == 250 ? "mrec" : "banner") {}

void SimAdmobBannerView::registerWithUser() {
  // Weak, because the user's table keeps these callbacks: a shared pointer there would hold the
  // banner alive after the app let go of it. Once it is gone, visible answers false and click does
  // nothing.
  std::weak_ptr<SimAdmobBannerView> weak = weak_from_this();
  SimAdUser::View v;
  v.network = "admob";
  v.format = format_;
  v.unit = unitId_;
  v.across = Across(position_);
  v.down = Down(position_);
  v.width = size_.width;
  v.height = size_.height;
  v.visible = [weak] {
    auto self = weak.lock();
    return self && self->isVisible();
  };
  v.click = [weak] {
    if (auto self = weak.lock()) self->click();
  };
  viewId_ = network_.user().addView(std::move(v));
}

void SimAdmobBannerView::setEvents(platform::AdmobBannerEvents events) {
  events_ = std::move(events);
}

void SimAdmobBannerView::load(const platform::AdmobAdRequest& request) {
  network_.traceCall("load", format_, unitId_, {{"extras", request.extras}});
  if (destroyed_) return;
  request_ = request;
  // A new load makes the one in flight stale. If load 1 takes 2 seconds and load 2, started right
  // after it, takes 1, just load 2 reports; the answer to load 1 finds loadSerial_ at 2 and
  // returns.
  const std::uint64_t serial = ++loadSerial_;
  const SimAdUnitSettings settings = network_.options().unit(unitId_);
  auto self = shared_from_this();
  network_.engine().deliverLater(settings.loadLatency, [self, serial, settings] {
    if (self->destroyed_ || serial != self->loadSerial_) return;
    if (const auto failure = SimAdErrors::loadFailure(
            self->network_.engine().device().internetReachable(), settings.fill)) {
      // A failed load leaves loaded_ alone, so an ad from an earlier load stays on screen.
      const platform::AdmobAdError error{failure->code, failure->message};
      const auto events = self->events_;
      if (events.onFailedToLoad) events.onFailedToLoad(error);
      return;
    }
    self->loaded_ = true;
    // Each filled load is a new ad, so a refresh of a visible banner counts and pays again.
    self->onScreenForLoad_ = false;
    if (self->isVisible()) self->network_.user().viewShown(self->viewId_);
    const auto events = self->events_;
    // Called before the impression is decided: a handler that hides the banner here prevents it,
    // and one that calls show() triggers it early, after which the call below finds it done.
    if (events.onLoaded) events.onLoaded();
    self->reachScreenIfDue();
  });
}

void SimAdmobBannerView::reachScreenIfDue() {
  if (!isVisible() || onScreenForLoad_) return;
  onScreenForLoad_ = true;
  network_.traceCall("viewOnScreen", format_, unitId_);
  // With paid off, the impression event is left out as well as the payment; the trace record above
  // is written either way.
  if (!network_.user().options().paid) return;
  const SimAdUnitSettings settings = network_.options().unit(unitId_);
  const platform::AdmobPaidValue value{settings.paidMicros, settings.currency,
                                       platform::AdmobPaidPrecision::Precise};
  post([](const auto& e) {
    if (e.onImpressionRecorded) e.onImpressionRecorded();
  });
  post([value](const auto& e) {
    if (e.onPaid) e.onPaid(value);
  });
}

void SimAdmobBannerView::show() {
  network_.traceCall("show", format_, unitId_);
  if (destroyed_) return;
  // Also useful before the ad has loaded: the flag is cleared now and the answer to load() then
  // puts the view on screen.
  hidden_ = false;
  // Calling show() on a banner that is already visible still renews its stamp and brings it in
  // front for clicks.
  if (isVisible()) network_.user().viewShown(viewId_);
  reachScreenIfDue();
}

void SimAdmobBannerView::hide() {
  network_.traceCall("hide", format_, unitId_);
  // loaded_ and onScreenForLoad_ are kept, so a later show() brings the same ad back without a
  // second payment.
  hidden_ = true;
}

void SimAdmobBannerView::destroy() {
  network_.traceCall("destroy", format_, unitId_);
  destroyed_ = true;
  // Ids from addView() start at 1, so 0 marks a view that is no longer registered and a second
  // destroy() skips the removal.
  if (viewId_ != 0) network_.user().removeView(viewId_);
  viewId_ = 0;
}

// The landing page exists as events alone: the user's full-screen slot is not taken and the app is
// not covered.
void SimAdmobBannerView::click() {
  post([](const auto& e) {
    if (e.onClicked) e.onClicked();
  });
  post([](const auto& e) {
    if (e.onFullScreenContentOpened) e.onFullScreenContentOpened();
  });
  post([](const auto& e) {
    if (e.onFullScreenContentClosed) e.onFullScreenContentClosed();
  });
}

void SimAdmobBannerView::post(std::function<void(const platform::AdmobBannerEvents&)> event) {
  auto self = shared_from_this();
  network_.engine().deliverLater(0, [self, event = std::move(event)] {
    if (self->destroyed_) return;
    const auto events = self->events_;
    event(events);
  });
}

}  // namespace sim
