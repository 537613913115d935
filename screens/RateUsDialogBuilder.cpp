#include "screens/RateUsDialogBuilder.h"

#include "platform/Engine.h"
#include "platform/Ui.h"
#include "screens/EmptyStarModel.h"
#include "screens/RateUSManager.h"
#include "screens/RateUsDialogNames.h"
#include "screens/RateUsOrientationManager.h"

namespace {

platform::GameObject& buildLayout(platform::Engine& engine, platform::GameObject& outer,
                                  const char* name) {
  auto& layout = engine.createObject(name, &outer);
  // Hidden before its scripts are added, so their enable hooks run only when shown.
  layout.setActive(false);
  auto& manager = layout.addComponent<RateUSManager>();
  manager.parentObj = &outer;
  for (int number = 1; number <= rate_us_dialog::kStars; ++number) {
    auto& star = engine.createObject(rate_us_dialog::starButton(number), &layout);
    star.addComponent<platform::Button>();
    auto& model = star.addComponent<EmptyStarModel>();
    model.manager = &manager;
    model.currentIndex = number;
    auto& lit = engine.createObject(rate_us_dialog::filledStar(number), &star);
    lit.addComponent<platform::Image>();
    lit.setActive(false);
    manager.filledStars.push_back(&lit);
  }
  auto& notNow = engine.createObject(rate_us_dialog::kNotNowButton, &layout);
  manager.NotNowBtn = &notNow.addComponent<platform::Button>();
  auto& caption = engine.createObject(rate_us_dialog::kNotNowText, &notNow);
  manager.NotNowButtonTxt = &caption.addComponent<platform::Text>();
  auto& close = engine.createObject(rate_us_dialog::kCloseButton, &layout);
  manager.CloseBtn = &close.addComponent<platform::Button>();
  return layout;
}

}  // namespace

platform::GameObject& RateUsDialogBuilder::build(platform::Engine& engine,
                                                 platform::GameObject* parent,
                                                 const platform::Screen* screen) {
  auto& outer = engine.createObject(rate_us_dialog::kDialog, parent);
  outer.setActive(false);
  auto& orientation = outer.addComponent<RateUsOrientationManager>();
  orientation.screen = screen;
  orientation.PortraitDialog = &buildLayout(engine, outer, rate_us_dialog::kPortrait);
  orientation.LandscapeDialog = &buildLayout(engine, outer, rate_us_dialog::kLandscape);
  return outer;
}
