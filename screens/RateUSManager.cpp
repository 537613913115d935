/*
 * Runs the rating dialog from showing to closing. Enabling resets the stars and the caption, a
 * star click records the rating and changes the caption, and the main button reads that caption to
 * decide whether to report a rating.
 */
#include "screens/RateUSManager.h"

#include <string>

#include "monetisation/Quillora.h"
#include "monetisation/RatingPrompt.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"

namespace {

constexpr const char* kNotNow = "Not Now";
constexpr const char* kSubmit = "Submit";

}  // namespace

void RateUSManager::onEnable() {
  for (auto* star : filledStars) {
    if (star != nullptr) star->setActive(false);
  }
  // Enabling happens on each showing; without this guard listeners would pile up and one press
  // would run several times.
  if (!listenersAdded_) {
    listenersAdded_ = true;
    if (CloseBtn != nullptr)
      CloseBtn->addListener([this] {
        if (closeBound_) closePanel();
      });
    if (NotNowBtn != nullptr)
      NotNowBtn->addListener([this] {
        if (notNowBound_) closeButtonPressed();
      });
  }
  // The close binding is never removed, as in the layout it was written for.
  closeBound_ = true;
  notNowBound_ = true;
  if (NotNowButtonTxt != nullptr) NotNowButtonTxt->setText(kNotNow);
}

void RateUSManager::onDisable() {
  notNowBound_ = false;
}

// The index counts from 1: a click on star 3 lights slots 0, 1 and 2.
void RateUSManager::onRateClicked(std::int32_t index) {
  mIndex = index;
  for (std::size_t i = 0; i < filledStars.size(); ++i) {
    if (filledStars[i] != nullptr) filledStars[i]->setActive(static_cast<std::int64_t>(i) < index);
  }
  if (NotNowButtonTxt != nullptr) NotNowButtonTxt->setText(kSubmit);
}

void RateUSManager::hide() {
  gameObject().setActive(false);
  if (parentObj != nullptr) parentObj->setActive(false);
}

void RateUSManager::closePanel() {
  hide();
}

void RateUSManager::closeButtonPressed() {
  hide();
  // The caption tells whether a star was chosen since the dialog was shown, so an mIndex left from
  // an earlier showing is not used.
  if (NotNowButtonTxt == nullptr || NotNowButtonTxt->text() != kSubmit) return;
  Quillora* facade = Quillora::Instance();
  if (facade == nullptr) return;
  facade->logEvent("UserRatedInGame");
  RatingPrompt prompt(*facade);
  prompt.setUserReviewValue(1);
  // Ratings of 4 and 5 open the review dialog; 3 is only logged.
  if (mIndex >= 4) {
    prompt.openReviewDialogByGoogle();
    facade->logEvent("GoodRatingGiven");
  } else {
    facade->logEvent("BadRatingGiven");
  }
}
