/*
 * Answers the app's AdMob calls from configured settings instead of a real service. Requests are
 * traced at once, while their answers go through the engine's deliverLater, so a caller is not
 * called back from inside its own request. Initialization moves from NotStarted through Running to
 * Done and gathers callers in waiting_ until the answer is due. A filled load hands out a
 * SimAdmobAd, and createBannerView() a SimAdmobBannerView; both keep a reference to this object
 * for tracing, settings and the simulated user.
 */
#include "platform/sim/SimAdmob.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/sim/SimAdErrors.h"
#include "platform/sim/SimAdmobAd.h"
#include "platform/sim/SimAdmobBannerView.h"
#include "platform/sim/SimEngine.h"

namespace sim {
namespace {

platform::AdmobInitStatus ReadyStatus() {
  return {{{"AdMob", true}}};
}

}  // namespace

bool SimAdmobScreen::landscape() const {
  if (screen == nullptr) return false;
  const auto o = screen->orientation();
  return o == platform::ScreenOrientation::LandscapeLeft ||
         o == platform::ScreenOrientation::LandscapeRight;
}

SimAdmob::SimAdmob(SimEngine& engine, SimAdUser& user, SimAdNetworkOptions options,
                   SimAdmobScreen screen)
    : engine_(engine), user_(user), options_(std::move(options)), screen_(screen) {
  if (options_.networkName.empty()) options_.networkName = "AdMob";
}

void SimAdmob::traceCall(const std::string& call, const std::string& format,
                         const std::string& unit, Json extra) const {
  Json members = {{"network", "admob"}, {"call", call}};
  if (!format.empty()) members["format"] = format;
  if (!unit.empty()) members["unit"] = unit;
  // Extras are written last, so one named like a standard member, such as "unit", replaces it.
  for (auto it = extra.begin(); it != extra.end(); ++it) members[it.key()] = it.value();
  engine_.trace().add("ad", std::move(members));
}

const char* SimAdmob::formatName(platform::AdmobFullScreenFormat format) {
  switch (format) {
    case platform::AdmobFullScreenFormat::Interstitial:
      return "interstitial";
    case platform::AdmobFullScreenFormat::Rewarded:
      return "rewarded";
    case platform::AdmobFullScreenFormat::RewardedInterstitial:
      return "rewardedInterstitial";
    case platform::AdmobFullScreenFormat::AppOpen:
      return "appOpen";
  }
  // Reached just for a value outside the enum. The switch has no default case, so a compiler that
  // checks switches can point out a new enumerator.
  return "unknown";
}

void SimAdmob::initialize(InitDone done) {
  traceCall("initialize", "", "");
  if (init_ == InitState::Done) {
    // Even when the state is already Done the answer is delayed, so callers see the same order of
    // events on a first and a repeated call.
    engine_.deliverLater(0, [done = std::move(done)] {
      if (done) done(ReadyStatus());
    });
    return;
  }
  waiting_.push_back(std::move(done));
  // The first call has started the delay; later ones join the list and share its answer, however
  // late they came.
  if (init_ == InitState::Running) return;
  init_ = InitState::Running;
  engine_.deliverLater(options_.initDelay(), [this] {
    // Set before the callbacks run, so one that calls initialize() again takes the Done path. The
    // list is moved to a local for the same reason: the loop walks a vector that no callback can
    // change.
    init_ = InitState::Done;
    // Every caller so far gets the one answer, in call order.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& d : waiting) {
      if (d) d(ReadyStatus());
    }
  });
}

bool SimAdmob::isInitialized() const {
  traceCall("isInitialized", "", "", {{"value", init_ == InitState::Done}});
  return init_ == InitState::Done;
}

void SimAdmob::setRaiseAdEventsOnMainThread(bool on) {
  traceCall("setRaiseAdEventsOnMainThread", "", "", {{"value", on}});
  mainThreadEvents_ = on;
}

void SimAdmob::setRequestConfiguration(const platform::AdmobRequestConfiguration& configuration) {
  traceCall("setRequestConfiguration", "", "",
            {{"tagForChildDirectedTreatment", configuration.tagForChildDirectedTreatment},
             {"tagForUnderAgeOfConsent", configuration.tagForUnderAgeOfConsent},
             {"testDeviceIds", configuration.testDeviceIds}});
  configuration_ = configuration;
}

void SimAdmob::load(platform::AdmobFullScreenFormat format, const std::string& unitId,
                    const platform::AdmobAdRequest& request, LoadDone done) {
  traceCall("load", formatName(format), unitId, {{"extras", request.extras}});
  // The unit's settings are fixed at the time of the request, but the network state is read at
  // delivery: a connection lost during loadLatency still fails the load.
  const SimAdUnitSettings settings = options_.unit(unitId);
  engine_.deliverLater(
      settings.loadLatency, [this, format, unitId, settings, done = std::move(done)] {
        if (!done) return;
        if (const auto failure =
                SimAdErrors::loadFailure(engine_.device().internetReachable(), settings.fill)) {
          done(nullptr, platform::AdmobAdError{failure->code, failure->message});
          return;
        }
        // The callback gets either an ad and no error, or a null ad and an error. The ad must live
        // in a shared_ptr, because its events call shared_from_this().
        done(std::make_shared<SimAdmobAd>(*this, format, unitId, settings), std::nullopt);
      });
}

platform::AdmobBannerSize SimAdmob::bannerSize(platform::AdmobAdSize size) const {
  // Handled before the switch because adaptiveBannerSize() writes its own trace record; going on
  // would add a second one for the same request.
  if (size == platform::AdmobAdSize::AnchoredAdaptive) return adaptiveBannerSize();
  platform::AdmobBannerSize s;
  switch (size) {
    case platform::AdmobAdSize::Banner:
      s = {320, 50, false};
      break;
    case platform::AdmobAdSize::MediumRectangle:
      s = {300, 250, false};
      break;
    case platform::AdmobAdSize::IABBanner:
      s = {468, 60, false};
      break;
    case platform::AdmobAdSize::Leaderboard:
      s = {728, 90, false};
      break;
    case platform::AdmobAdSize::SmartBanner:
      // The stored size is for portrait, so in landscape the long side, height, is the width
      // across: 760 instead of 360 with the default screen.
      s = {screen_.landscape() ? screen_.height : screen_.width, 50, false};
      break;
    case platform::AdmobAdSize::AnchoredAdaptive:
      break;  // answered above
  }
  traceCall("bannerSize", "", "", {{"width", s.width}, {"height", s.height}});
  return s;
}

platform::AdmobBannerSize SimAdmob::adaptiveBannerSize() const {
  const bool landscape = screen_.landscape();
  const int width = std::max(1, landscape ? screen_.height : screen_.width);
  // Our own rule: about a seventh of the width, within the usual strip heights, and no more
  // than about a seventh of the screen's height (a landscape strip stays low).
  const int screenHeight = landscape ? screen_.width : screen_.height;
  // The lower bound of 50 also keeps the next clamp valid, since std::clamp needs its low limit
  // not to exceed its high one.
  const int tallest = std::clamp(static_cast<int>(screenHeight * 0.15), 50, 90);
  const int height = std::clamp(static_cast<int>(std::lround(width / 7.2)), 50, tallest);
  traceCall("adaptiveBannerSize", "", "", {{"width", width}, {"height", height}});
  return {width, height, true};
}

std::shared_ptr<platform::AdmobBannerView> SimAdmob::createBannerView(
    const std::string& unitId, platform::AdmobBannerSize size, platform::AdmobAdPosition position) {
  auto view = SimAdmobBannerView::create(*this, unitId, size, position);
  return view;
}

void SimAdmob::openAdInspector(InspectorDone done) {
  traceCall("openAdInspector", "", "");
  // No inspector is opened; the caller just gets an empty optional on a later frame.
  engine_.deliverLater(0, [done = std::move(done)] {
    if (done) done(std::nullopt);
  });
}

}  // namespace sim
