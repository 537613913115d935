/*
 * Forwards a star's click to the rating manager while the star is enabled.
 */
#include "screens/EmptyStarModel.h"

#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "screens/RateUSManager.h"

void EmptyStarModel::onEnable() {
  if (!listenerAdded_) {
    if (auto* button = gameObject().getComponent<platform::Button>()) {
      listenerAdded_ = true;
      // Added once and never removed; `bound_` mutes it while disabled, so re-enabling cannot
      // double the clicks.
      button->addListener([this] {
        if (bound_) onRateClicked();
      });
    }
  }
  bound_ = true;
}

void EmptyStarModel::onDisable() {
  bound_ = false;
}

void EmptyStarModel::onRateClicked() {
  if (manager != nullptr) manager->onRateClicked(currentIndex);
}
