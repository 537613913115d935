// The facade's rating prompt and the store's review and update flows, handed to their parts.
#include "monetisation/GooglePlayReviewManager.h"
#include "monetisation/InAppUpdateManager.h"
#include "monetisation/Quillora.h"
#include "monetisation/RatingPrompt.h"
#include "platform/GameObject.h"

// A RatingPrompt is made for the call and holds just a reference to the facade, so nothing is lost
// when it goes; the lasting state is in the preferences and the facade.
bool Quillora::ShowRateUsDialog(int currentGameLevel) {
  return RatingPrompt(*this).ShowRateUsDialog(currentGameLevel);
}

void Quillora::setUserReviewValue(int value) {
  RatingPrompt(*this).setUserReviewValue(value);
}

int Quillora::getUserReviewValue() {
  return RatingPrompt(*this).getUserReviewValue();
}

void Quillora::openReviewDialogByGoogle() {
  RatingPrompt(*this).openReviewDialogByGoogle();
}

void Quillora::startCheckingForAnUpdate() {
  // When no such component is found the call does nothing and logs nothing.
  if (auto* flow = gameObject().getComponentInChildren<InAppUpdateManager>()) {
    flow->startCheckingForAnUpdate();
  }
}
