/*
 * Keeps a running total of ad revenue and sends an event when a payment carries it across a
 * threshold. updateUserLevelLTV only queues a payment; updateUserLevelLTVOnMainThread later takes
 * payments out in arrival order, stores each new total and compares it with the one before. The
 * thresholds are read from FirebaseManager at that moment. The previous total lives on the facade,
 * so payments stay queued while there is none.
 */
#include "analytics/LifetimeValueTracker.h"

#include <fmt/format.h>

#include <exception>
#include <memory>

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

LifetimeValueTracker& LifetimeValueTracker::Instance() {
  if (!_Instance) _Instance = std::make_unique<LifetimeValueTracker>();
  return *_Instance;
}

LifetimeValueTracker& LifetimeValueTracker::ResetInstance() {
  // Destroys the old tracker along with its queue, so a reference from Instance() must not be kept
  // across this call.
  _Instance = std::make_unique<LifetimeValueTracker>();
  return *_Instance;
}

void LifetimeValueTracker::updateUserLevelLTV(double value, const std::string& format) {
  waiting_.push_back({value, format});
  AdRevenueByFormat = value;
  AdFormat = format;
  // The facade's next frame adds it (Quillora::update).
  if (Quillora* facade = Quillora::Instance()) facade->logLTV = true;
}

void LifetimeValueTracker::updateUserLevelLTVOnMainThread() {
  Quillora* facade = Quillora::Instance();
  if (facade == nullptr) return;  // kept until a facade can store them
  while (!waiting_.empty()) {
    // Copied, because pop_front destroys the element.
    const Payment payment = waiting_.front();
    waiting_.pop_front();
    AdRevenueByFormat = payment.value;
    AdFormat = payment.format;
    const double previous = facade->previousOnedayAdRevenueCache;
    userLevelLTV = previous + AdRevenueByFormat;
    facade->engine().prefs().setFloat("userLevelLTV", static_cast<float>(userLevelLTV));
    LogTcpaFirebaseAdRevenueEvent(previous, userLevelLTV, AdFormat);
    facade->log(fmt::format("*** {} : {} : {}", previous, AdRevenueByFormat, userLevelLTV));
    // Moved forward after each payment, so the next one in the queue is compared with the total
    // that includes this one.
    facade->previousOnedayAdRevenueCache = userLevelLTV;
  }
}

void LifetimeValueTracker::LogTcpaFirebaseAdRevenueEvent(double previousAdsLTV,
                                                         double currentAdsLTV,
                                                         const std::string& format) {
  Quillora* facade = Quillora::Instance();
  if (facade == nullptr) return;
  FirebaseManager& manager = facade->firebase();
  for (const Threshold& threshold : kThresholds) {
    const double value = manager.*threshold.value;
    // True only for the payment that crosses the value. Going from 0.40 to 0.65 fires thresholds
    // of 0.50 and 0.60, but not one of 0.40, which was already reached. A threshold left at 0 does
    // not fire from a total of 0 or more.
    if (!(previousAdsLTV < value && currentAdsLTV >= value)) continue;
    thresholdEventName = threshold.eventName;
    platform::Firebase* firebase = manager.links().firebase;
    if (!manager.isFirebaseOkToUse() || firebase == nullptr) {
      facade->log("Firebase not Working.");
      continue;
    }
    try {
      firebase->analytics().logEvent(thresholdEventName,
                                     {{"value", currentAdsLTV}, {"Format", format}});
      facade->log(
          fmt::format("LTV Logged: {}: With Event: : {}", userLevelLTV, thresholdEventName));
    } catch (const std::exception& e) {
      facade->LogException(&e, "LTV event could not be sent.");
    }
  }
}
