#pragma once

#include <cstdint>

#include "platform/Component.h"

class RateUSManager;

// One star button of the rating dialog: while shown, its click chooses that many stars.
class EmptyStarModel : public platform::Component {
 public:
  RateUSManager* manager = nullptr;
  std::int32_t currentIndex = 0;  // 1 for the first star

  void onEnable() override;
  void onDisable() override;
  void onRateClicked();

 private:
  bool bound_ = false;
  bool listenerAdded_ = false;
};
