/*
 * Decides whether the rating is offered after a level and keeps the player's stored review value.
 * An offer must pass the review manager's switch, the stored value and the level, in that order;
 * then either the manager or the facade's own dialog shows it. Offering writes no value here:
 * until setUserReviewValue stores a non-zero number, the same level can offer again.
 */
#include "monetisation/RatingPrompt.h"

#include <string>

#include "monetisation/GooglePlayReviewManager.h"
#include "monetisation/Quillora.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

constexpr const char* kReviewedKey = "userhasreviewed";

}  // namespace

bool RatingPrompt::ShowRateUsDialog(int currentGameLevel) {
  auto* review = GooglePlayReviewManager::Instance();
  if (review == nullptr || !review->EnableInAppReview) {
    facade_.log("Review System is Disabled.");
    return false;
  }
  facade_.log("Review System is Enabled. Starting Review Logic.");
  if (getUserReviewValue() != 0) {
    facade_.log("Cannot Show Review, Already done by User.");
    return false;
  }
  // An exact match, not a minimum: with UserReviewLevelNo 5, level 6 is refused even if level 5
  // never asked.
  if (currentGameLevel != facade_.UserReviewLevelNo) {
    facade_.log("Level Not Matched.Rating Dialog will not be shown." +
                std::to_string(currentGameLevel) + "/" + std::to_string(facade_.UserReviewLevelNo));
    return false;
  }
  facade_.log("Level Matched.Trying to Show Rating Dialog");
  if (facade_.byPassCutomRateUsDialog) {
    review->ShowRateUsDialog();
    return true;
  }
  if (facade_.RateUsDialog == nullptr) {
    facade_.log("RateUsDialog is Null. Rating Dialog cannot be shown.");
    return false;
  }
  facade_.RateUsDialog->setActive(true);
  return true;
}

void RatingPrompt::setUserReviewValue(int value) {
  facade_.engine().prefs().setInt(kReviewedKey, value);
}

int RatingPrompt::getUserReviewValue() const {
  // The default 0 makes a new installation count as not yet reviewed.
  return facade_.engine().prefs().getInt(kReviewedKey, 0);
}

void RatingPrompt::openReviewDialogByGoogle() {
  facade_.flg_openGoogleReviewDialog = true;
}
