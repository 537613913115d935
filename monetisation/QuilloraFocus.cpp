// The facade's focus handler and the temporary pause of app-open ads on return.
#include "monetisation/PlaceholderReader.h"
#include "monetisation/Quillora.h"
#include "platform/Engine.h"

namespace {

constexpr double kOpenAdPauseSeconds = 15;

}  // namespace

// The handler runs for both focus changes: a loss ends after the banner step, a return goes on
// through the tests to the open-ad controller.
void Quillora::onApplicationFocus(bool focus) {
  if (isBannerClicked) {
    // The banner's own full-screen page took the focus; its countdown starts now.
    isBannerClicked = false;
    enableOpenAdsWhichWereTemporarilyPaused();
  }
  if (!focus) {
    log("The App is in Bckground");
    return;
  }
  log("The App is No Longer in Bckground");
  // Before the ad networks are initialised the return is skipped without a log line; a running
  // pause is logged.
  if (!AdsSDKInitialized || pauseOpenAds) {
    if (pauseOpenAds) log("Cannot Show Open Ads because they are Temporarily Disabled.");
    return;
  }
  if (!adsAllowedByConsent) {
    log(kAdsNotAllowedLine);
    return;
  }
  log("Show OpenAds on State Changed.");
  const auto openAds = PlaceholderReader::Instance().getPlceHolderObj("OpenAds");
  if (!openAds) {
    log("OpenAds OnResume Json Object is Null. Check JSON");
    return;
  }
  if (!openAds->OpenAd.ShowOnResume) {
    log("OpenAds OnResume are Disabled from Json");
    return;
  }
  checkOpenAdOnReturn(openAds->OpenAd.Network, focus);
}

// No time limit starts here: the pause holds until the countdown lifts it.
void Quillora::pauseOpenAdsTemporarily() {
  pauseOpenAds = true;
  log("Temporary OpenAds Paused Enabled");
}

// Starts the countdown that lifts the pause, or restarts a running one. With calls at 0 s and 10 s
// the pause ends at 25 s, not at 15 s.
void Quillora::enableOpenAdsWhichWereTemporarilyPaused() {
  log("Call sent to Enable Temporary OpenAds Paused");
  if (OpenAdWaitCoroutineTemp != 0) {
    engine().stopRoutine(OpenAdWaitCoroutineTemp);
    OpenAdWaitCoroutineTemp = 0;
  }
  OpenAdWaitCoroutineTemp = engine().startRoutine(*this, liftOpenAdPause());
}

platform::Routine Quillora::liftOpenAdPause() {
  co_await platform::WaitForSeconds(kOpenAdPauseSeconds);
  pauseOpenAds = false;
  // Zero marks that no countdown is running, so the next call does not try to stop a finished
  // routine.
  OpenAdWaitCoroutineTemp = 0;
  log("Temporary OpenAds Paused Disabled");
}

// Reads the same ShowOnResume switch as the focus handler; a missing section counts as no.
bool Quillora::getShowMultipleOpenAds() {
  const auto openAds = PlaceholderReader::Instance().getPlceHolderObj("OpenAds");
  if (!openAds) {
    log("OpenAd Json Object is Null. Check JSON");
    return false;
  }
  if (openAds->OpenAd.ShowOnResume) return true;
  log("OpenAds are Disabled on Resume from Json");
  return false;
}
