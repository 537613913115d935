#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/ReviewService.h"
#include "platform/Routine.h"

// The store's in-app review: prepared once per run at initialisation, shown once when asked.
// Lives beside the facade (a child of its object, so it survives scene loads with it).
class GooglePlayReviewManager : public platform::Component {
 public:
  // The live manager, or null; never creates one.
  static GooglePlayReviewManager* Instance() { return instance_; }

  std::unique_ptr<platform::ReviewClient> _reviewManager;
  std::optional<platform::ReviewInfo> _playReviewInfo;
  // Set from "SDKEnableInAppReview" by every apply of the Configs settings.
  bool EnableInAppReview = false;

  // Where review clients come from; none: preparing fails with kReviewServiceMissing.
  void setReviewService(platform::ReviewService* service) { service_ = service; }

  void log(const std::string& msg);
  void loadData();
  bool ShowRateUsDialog();

  void awake() override;
  void onDestroy() override;

 private:
  platform::Routine prepareReview();
  platform::Routine showReview();
  void pauseOpenAds();
  void releaseOpenAds();
  void logEvent(const std::string& name);

  static inline GooglePlayReviewManager* instance_ = nullptr;
  platform::ReviewService* service_ = nullptr;
};
