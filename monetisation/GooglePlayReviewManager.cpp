/*
 * Prepares a store review in one routine and launches it in another. loadData() starts
 * prepareReview(), which fills _reviewManager and _playReviewInfo; ShowRateUsDialog() needs both
 * before it starts showReview(), which uses the info up. Logs, events and open-ad pauses go
 * through the Quillora facade and are skipped when there is none.
 */
#include "monetisation/GooglePlayReviewManager.h"

#include <utility>

#include "monetisation/Quillora.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

constexpr const char* kDisabled = "Cannot Show inApp Review its Disabled.";

}  // namespace

void GooglePlayReviewManager::awake() {
  // The first manager to register stays: a later one finds instance_ set and leaves it alone. If
  // the engine's search finds nothing, this object registers itself.
  if (instance_ == nullptr) {
    instance_ = engine().findObjectOfType<GooglePlayReviewManager>();
    if (instance_ == nullptr) instance_ = this;
  }
}

void GooglePlayReviewManager::onDestroy() {
  // Only the registered manager clears the pointer, so destroying a duplicate doesn't unregister
  // the live one.
  if (instance_ == this) instance_ = nullptr;
}

void GooglePlayReviewManager::log(const std::string& msg) {
  if (auto* facade = Quillora::Instance()) facade->log(msg);
}

void GooglePlayReviewManager::logEvent(const std::string& name) {
  if (auto* facade = Quillora::Instance()) facade->logEvent(name);
}

void GooglePlayReviewManager::pauseOpenAds() {
  if (auto* facade = Quillora::Instance()) facade->pauseOpenAdsTemporarily();
}

void GooglePlayReviewManager::releaseOpenAds() {
  if (auto* facade = Quillora::Instance()) facade->enableOpenAdsWhichWereTemporarilyPaused();
}

void GooglePlayReviewManager::loadData() {
  if (EnableInAppReview) engine().startRoutine(*this, prepareReview());
}

platform::Routine GooglePlayReviewManager::prepareReview() {
  if (!EnableInAppReview) {
    log(kDisabled);
    co_return;
  }
  // Without a service the client is reset to null, which the next check reports as a missing
  // service.
  _reviewManager = service_ != nullptr ? service_->createClient() : nullptr;
  if (!_reviewManager) {
    log(std::string("inAppReviewDialog Error While Loading.: ") + platform::kReviewServiceMissing);
    co_return;
  }
  const auto task = _reviewManager->requestReviewFlow();
  while (!task->isDone()) co_await platform::NextFrame();
  // A failed request leaves _playReviewInfo unset on a first run, so ShowRateUsDialog() then
  // answers false.
  if (task->failed()) {
    log("inAppReviewDialog Error While Loading.: " + task->errorName());
    co_return;
  }
  _playReviewInfo = task->result();
}

bool GooglePlayReviewManager::ShowRateUsDialog() {
  if (!EnableInAppReview) {
    log(kDisabled);
    return false;
  }
  pauseOpenAds();
  if (_reviewManager && _playReviewInfo) {
    engine().startRoutine(*this, showReview());
    releaseOpenAds();
    // True means that the launch routine was started, not that a dialog appeared; a later failure
    // shows up only in the log and the event.
    return true;
  }
  log("inAppReviewDialog: Review Manager is Null or _playReviewInfo is Null because it has Failed "
      "or Shown once.");
  return false;
}

platform::Routine GooglePlayReviewManager::showReview() {
  if (!EnableInAppReview) {
    log(kDisabled);
    co_return;
  }
  log("inAppReviewDialog: Tyring to launch Review Dialog.");
  // Taken now, not when the answer comes: a request while this launch runs finds nothing to
  // launch again.
  const platform::ReviewInfo info = std::move(*_playReviewInfo);
  // Moving the value out leaves the optional engaged, so without this reset ShowRateUsDialog()
  // would still see info to launch.
  _playReviewInfo.reset();
  const auto task = _reviewManager->launchReviewFlow(info);
  while (!task->isDone()) co_await platform::NextFrame();
  if (task->failed()) {
    log("inAppReviewDialog Error While Showing..: " + task->errorName());
    logEvent("inAppReviewDialogFailed");
    co_return;
  }
  log("inAppReviewDialog Showing");
  pauseOpenAds();
  releaseOpenAds();
  logEvent("inAppReviewDialogShown");
}
