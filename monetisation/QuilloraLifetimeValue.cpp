// The running ad-revenue total of the installation and its five threshold events. Payments are
// recorded as they are reported and added on the facade's next frame, on the main thread. Every
// payment recorded before that frame is kept and added in order, each with its threshold test.
#include <fmt/format.h>

#include <exception>

#include "analytics/FirebaseManager.h"
#include "monetisation/Quillora.h"
#include "platform/Engine.h"
#include "platform/Firebase.h"

namespace {

struct Threshold {
  double FirebaseManager::*value;
  const char* eventName;
};

// Test order: the smallest threshold first.
constexpr Threshold kThresholds[] = {
    {&FirebaseManager::LtvDay1Top50, "AdLTV_OneDay_Top50Percent"},
    {&FirebaseManager::LtvDay1Top40, "AdLTV_OneDay_Top40Percent"},
    {&FirebaseManager::LtvDay1Top30, "AdLTV_OneDay_Top30Percent"},
    {&FirebaseManager::LtvDay1Top20, "AdLTV_OneDay_Top20Percent"},
    {&FirebaseManager::LtvDay1Top10, "AdLTV_OneDay_Top10Percent"},
};

}  // namespace

void Quillora::updateUserLevelLTV(double value, const std::string& format) {
  waitingPayments_.push_back({value, format});
  AdRevenueByFormat = value;
  AdFormat = format;
  logLTV = true;  // the next frame adds it (update)
}

void Quillora::updateUserLevelLTVOnMainThread() {
  while (!waitingPayments_.empty()) {
    const LtvPayment payment = std::move(waitingPayments_.front());
    waitingPayments_.pop_front();
    AdRevenueByFormat = payment.value;
    AdFormat = payment.format;
    const double previous = previousOnedayAdRevenueCache;
    userLevelLTV = previous + AdRevenueByFormat;
    engine().prefs().setFloat("userLevelLTV", static_cast<float>(userLevelLTV));
    LogTcpaFirebaseAdRevenueEvent(previous, userLevelLTV, AdFormat);
    log(fmt::format("*** {} : {} : {}", previous, AdRevenueByFormat, userLevelLTV));
    previousOnedayAdRevenueCache = userLevelLTV;
  }
}

void Quillora::LogTcpaFirebaseAdRevenueEvent(double previousAdsLTV, double currentAdsLTV,
                                             const std::string& format) {
  FirebaseManager& manager = firebase();
  for (const Threshold& threshold : kThresholds) {
    const double value = manager.*threshold.value;
    if (!(previousAdsLTV < value && currentAdsLTV >= value)) continue;
    thresholdEventName = threshold.eventName;
    platform::Firebase* service = manager.links().firebase;
    if (!manager.isFirebaseOkToUse() || service == nullptr) {
      log("Firebase not Working.");
      continue;
    }
    try {
      service->analytics().logEvent(thresholdEventName,
                                    {{"value", currentAdsLTV}, {"Format", format}});
      log(fmt::format("LTV Logged: {}: With Event: : {}", userLevelLTV, thresholdEventName));
    } catch (const std::exception& e) {
      LogException(&e, "LTV event could not be sent.");
    }
  }
}
