#pragma once

#include "platform/ConsentService.h"

namespace sim {

class SimEngine;

// How the simulated consent service answers (the scenario's `consent` member).
struct SimConsentOptions {
  bool updateError = false;
  bool formError = false;
  bool canRequestAds = true;
  double latency = 0.2;  // real seconds until each answer
};

// Answers each request `latency` real seconds later on the main thread. Traces `consent`
// {step: "update" | "form", error: bool} when an answer is delivered.
class SimConsent : public platform::ConsentService {
 public:
  SimConsent(SimEngine& engine, SimConsentOptions options);

  void requestConsentInfoUpdate(const platform::ConsentRequest& request, Done done) override;
  void loadAndShowConsentFormIfRequired(Done done) override;
  bool canRequestAds() const override { return options_.canRequestAds; }

  // The under-age tag of the latest request.
  bool lastUnderAgeTag() const { return lastUnderAgeTag_; }

 private:
  SimEngine& engine_;
  SimConsentOptions options_;
  bool lastUnderAgeTag_ = false;
};

}  // namespace sim
