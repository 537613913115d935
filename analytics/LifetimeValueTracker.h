#pragma once

#include <deque>
#include <memory>
#include <string>

// The running ad-revenue total of the installation and its five threshold events. Payments are
// recorded as they are reported and added on the facade's next frame, on the main thread. Every
// payment recorded before that frame is kept and added in order, each with its threshold test.
// The total before the payment lives on the facade (previousOnedayAdRevenueCache, read from the
// stored float "userLevelLTV" at its start).
class LifetimeValueTracker {
 public:
  // The run's tracker, created on first use.
  static LifetimeValueTracker& Instance();
  // A fresh tracker for a new launch in the same process (the runner, tests).
  static LifetimeValueTracker& ResetInstance();

  // Records a payment (single-precision revenue, AdFormats name); nothing is added yet.
  void updateUserLevelLTV(double value, const std::string& format);
  // Adds every waiting payment, in order, and tests the thresholds for each.
  void updateUserLevelLTVOnMainThread();
  // Sends the event of each threshold that previousAdsLTV is below and currentAdsLTV reaches.
  void LogTcpaFirebaseAdRevenueEvent(double previousAdsLTV, double currentAdsLTV,
                                     const std::string& format);

  double AdRevenueByFormat = 0;  // the payment now being added (or the latest recorded)
  std::string AdFormat;
  double userLevelLTV = 0;
  std::string thresholdEventName;

 private:
  struct Payment {
    double value;
    std::string format;
  };
  static inline std::unique_ptr<LifetimeValueTracker> _Instance;
  std::deque<Payment> waiting_;
};
