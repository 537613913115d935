// The gates in front of every ad request: network, initialisation, configuration, session.
#include <fmt/format.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "monetisation/MissingRecord.h"
#include "monetisation/PlaceholderReader.h"
#include "monetisation/Quillora.h"
#include "platform/Engine.h"

namespace {

const std::string kSdkLine =
    "!!!!SDK is not Initialized. Make sure you have called init funtion.!!!";
// Both toasts carry the same message in different case. Each rewarded gate uses both, one for no
// internet and one for a refused show, in opposite order.
const std::string kToastCapitals =
    "Rewarded Videos are Not Available. Check your Internet Connection.";
const std::string kToastLower =
    "Rewarded Videos are Not Available. Check your internet connection.";

std::string nameOf(Placeholders placeholder) {
  return std::string(PlaceholderName(placeholder));
}

// A section the gate cannot go on without; its absence ends in the gate's guard.
Placeholder requireSection(std::string_view name) {
  auto section = PlaceholderReader::Instance().getPlceHolderObj(name);
  if (!section) throw std::runtime_error(std::string(name) + " Json Object is Null.");
  // Returns a copy, so a record read from it stays valid as long as the caller keeps the result.
  return *section;
}

}  // namespace

// Logs first, so the reason is on record before quit is asked for. The gates return right after
// this call, so no ad request follows it.
void Quillora::quitForMissingInit() {
  log(kSdkLine);
  engine().device().quit();
}

// Consent is tested first, so a refusal neither raises the no-internet dialog nor changes the
// remembered placeholder. The other tests run inside the guard, which turns exceptions derived
// from std::exception into a log line.
void Quillora::ShowBanner(Placeholders BannerAdPlaceholderName, platform::AdmobAdSize AdmobAdsize,
                          platform::AdmobAdPosition AdmobAdPosition,
                          platform::MaxBannerPosition bannerPosition) {
  if (!adsAllowedByConsent) {
    log(kAdsNotAllowedLine);
    return;
  }
  try {
    // This check acts as well as answers: without a connection it can raise the dialog and slow
    // the game, and it answers true when that dialog is disabled.
    if (!isInternetAvailable()) {
      log("No Internet to Show Banner Ads");
      return;
    }
    Placeholder_Banner = BannerAdPlaceholderName;
    if (!isInternetAvailable()) return;
    const auto section =
        PlaceholderReader::Instance().getPlceHolderObj(PlaceholderReader::SimpleBannerPlaceHolder);
    if (!section) {
      log("Banners Json Object is Null. Check JSON");
      return;
    }
    const AdType& banner = RequireRecord(*section, PlaceholderReader::SimpleBannerPlaceHolder,
                                         &Placeholder::SimpleBanner);
    if (!banner.Enabled) {
      log("Banners are Disabled from Json");
      return;
    }
    // The starting session itself is allowed: with StartFromSession 3, session 2 is refused and
    // session 3 passes.
    if (SDKsessionNumber < banner.StartFromSession) {
      log("Banners Cannot be Shown Due to Session Number." +
          std::to_string(banner.StartFromSession) + "/" + std::to_string(SDKsessionNumber));
      return;
    }
    // No initialisation test: the MAX controller sets an early banner aside itself.
    if (banner.Network == 2) {
      handBannerToAdmob(AdmobAdsize, AdmobAdPosition, banner.Expandable, banner.Adaptive);
    } else {
      // MAX is given neither the size nor the Expandable setting, and it is the route for every
      // Network number other than 2.
      handBannerToMax(bannerPosition, banner.Adaptive);
    }
  } catch (const std::exception& e) {
    log(std::string("Exception While Showing Banner ") + e.what());
  }
}

void Quillora::showBigBanner(Placeholders BannerAdPlaceholderName,
                             platform::AdmobAdPosition AdmobAdPosition,
                             platform::MaxBannerPosition bannerPosition) {
  if (!adsAllowedByConsent) {
    log(kAdsNotAllowedLine);
    return;
  }
  try {
    if (!isInternetAvailable()) {
      log("No Internet to Show MRect Banner Ads");
      return;
    }
    Placeholder_BigBanner = BannerAdPlaceholderName;
    // Unlike ShowBanner, this gate needs AdsSDKInitialized; a call made too early asks the app to
    // quit instead of waiting.
    if (!AdsSDKInitialized) {
      quitForMissingInit();
      return;
    }
    const auto section =
        PlaceholderReader::Instance().getPlceHolderObj(PlaceholderReader::MrectPlaceHolder);
    if (!section) {
      log("MedRect Json Object is Null. Check JSON");
      return;
    }
    const AdType& medRect =
        RequireRecord(*section, PlaceholderReader::SimpleBannerPlaceHolder, &Placeholder::MedRect);
    if (!medRect.Enabled) {
      log("MedRect are Disabled from Json");
      return;
    }
    if (SDKsessionNumber < medRect.StartFromSession) {
      log("MedRect Cannot be Shown Due to Session Number.");
      return;
    }
    if (medRect.Network == 2) {
      handBigBannerToAdmob(AdmobAdPosition);
    } else {
      handBigBannerToMax(bannerPosition);
    }
  } catch (const std::exception& e) {
    log(std::string("Exception While Showing BigBanner ") + e.what());
  }
}

// No gate stands here: hiding works without consent or internet and goes to both networks, so the
// caller need not know which one showed the banner.
void Quillora::hideBanner() {
  hideBannersOnBothNetworks();
}

void Quillora::hideBigBanner() {
  hideBigBannersOnBothNetworks();
}

// False covers a refusal by consent, connection or initialisation, an exception, and the
// controller's own answer. In the first three the callback is not called, so a game waiting for it
// must look at the result.
bool Quillora::ShowInterestitial(Placeholders placeHolderName,
                                 std::function<void()> interAdClosed) {
  if (!adsAllowedByConsent) {
    log(kAdsNotAllowedLine);
    return false;
  }
  try {
    if (!isInternetAvailable()) {
      log("No Internet to Show Inter Ads");
      return false;
    }
    // Stored before the hand-over, because handInterstitial passes on the callback but no
    // placeholder.
    Placeholder_Inter = placeHolderName;
    log("Trying to show ad for " + nameOf(placeHolderName));
    if (!AdsSDKInitialized) {
      quitForMissingInit();
      return false;
    }
    return handInterstitial(std::move(interAdClosed));
  } catch (const std::exception& e) {
    log(std::string("Exception While Showing Inter ") + e.what());
    return false;
  }
}

// Neither callback runs when consent, initialisation or the connection stops the request, so the
// caller must not count on one of them firing.
void Quillora::showRewardedVideoAds(Placeholders placeHolderName,
                                    std::function<void()> rewardedAdCompleted,
                                    std::function<void()> rewardedFailedCallback) {
  if (!adsAllowedByConsent) {
    log(kAdsNotAllowedLine);
    return;
  }
  try {
    Placeholder_RV = placeHolderName;
    log("Trying to show ad for " + nameOf(placeHolderName));
    // SDKInitCallSent is enough to go on: a request made between the init call and finished
    // initialisation still reaches the controller. With neither flag set the app is asked to quit.
    if (!SDKInitCallSent) {
      if (!AdsSDKInitialized) quitForMissingInit();
      return;
    }
    if (!isInternetAvailable()) {
      _ShowAndroidToastMessage(kToastCapitals);
      return;
    }
    if (!rewardedVideoControllerExists()) {
      log("RV MANAGER IS NULL.");
      // Caught by the guard below, so a missing controller ends as a log line, with no toast.
      throw std::runtime_error("RVManager is Null.");
    }
    if (!handRewardedVideo(std::move(rewardedAdCompleted), std::move(rewardedFailedCallback))) {
      _ShowAndroidToastMessage(kToastLower);
    }
  } catch (const std::exception& e) {
    log(std::string("Exception While Showing RVs ") + e.what());
  }
}

void Quillora::showRVInter(Placeholders placeHolderName, std::function<void()> rewardedAdCompleted,
                           std::function<void()> rewardedFailedCallback) {
  if (!adsAllowedByConsent) {
    log(kAdsNotAllowedLine);
    return;
  }
  try {
    Placeholder_RVInter = placeHolderName;
    if (!SDKInitCallSent) {
      if (!AdsSDKInitialized) quitForMissingInit();
      return;
    }
    if (!isInternetAvailable()) {
      _ShowAndroidToastMessage(kToastLower);
      return;
    }
    const Placeholder section = requireSection(PlaceholderReader::RVInterPlaceholder);
    const AdType rvInter =
        RequireRecord(section, PlaceholderReader::RVInterPlaceholder, &Placeholder::RVInter);
    if (!rvInter.Enabled) {
      log("Rewarded Inters are Nor Admob or They are Not Enabled.");
      return;
    }
    // Falls back to an ordinary rewarded video, which runs its own gates again and stores
    // Placeholder_RV too. The return must follow at once, since both callbacks have been moved
    // away.
    if (rvInter.Network != 2) {
      showRewardedVideoAds(placeHolderName, std::move(rewardedAdCompleted),
                           std::move(rewardedFailedCallback));
      return;
    }
    if (!handRVInter(placeHolderName, std::move(rewardedAdCompleted),
                     std::move(rewardedFailedCallback))) {
      _ShowAndroidToastMessage(kToastCapitals);
    }
  } catch (const std::exception& e) {
    log(std::string("Exception While Showing RV Inter ") + e.what());
  }
}

// The queries load an ad when none is ready: without consent there is none to ask for.
bool Quillora::isRewardedVideoAvailable(Placeholders placeholder) {
  return adsAllowedByConsent && askRewardedVideoAvailable(placeholder);
}

bool Quillora::isInterestitialAvailable(Placeholders placeholder) {
  return adsAllowedByConsent && askInterstitialReady(placeholder);
}

bool Quillora::isRewardedInterestitialAvailble() {
  return adsAllowedByConsent && askRVInterAvailable();
}

bool Quillora::canShowInterBecauseOfTimeCheck() {
  // Dividing by 1000.0 keeps the fraction: a count of 30500 becomes 30.5 seconds.
  const auto elapsedSeconds = [this] {
    return static_cast<double>((utcNow() - lastAdShownTime).count()) / 1000.0;
  };
  // Strictly greater: with adTimerInter at 30, exactly 30 seconds answers false and 30.5 answers
  // true. The answer is fixed before the log reads the clock again, so the logged verdict and the
  // returned one agree.
  const bool answer = elapsedSeconds() > adTimerInter;
  log(fmt::format("LastAdShow Time: {}/{} So Returning: {}", elapsedSeconds(), adTimerInter,
                  answer ? "True" : "False"));
  return answer;
}
