/*
 * Builds the whole rating dialog in code and returns it hidden. An outer veil holds two complete
 * layouts, each with its own manager, stars and buttons, and the orientation component gets
 * pointers to both. The same function builds the two from different measurements, so a change to
 * the contents reaches both.
 */
#include "screens/RateUsDialogBuilder.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "screens/EmptyStarModel.h"
#include "screens/ProceduralSprites.h"
#include "screens/RateUSManager.h"
#include "screens/RateUsDialogNames.h"
#include "screens/RateUsOrientationManager.h"

namespace {

// The shape of one layout, in reference pixels of a 1080 x 1920 screen.
struct Shape {
  // The two heights are offsets from the card's centre, positive upwards.
  int cardWidth, cardHeight;
  float starsY, buttonY;
};
constexpr Shape kPortraitShape{920, 720, 90, -190};
constexpr Shape kLandscapeShape{1000, 560, 50, -160};
constexpr int kStarSize = 140;
// Measured centre to centre, so stars 140 wide have 25 between them.
constexpr float kStarSpacing = 165;
constexpr int kCloseSize = 90;

// The native size comes from the sprite, so the sprite must be set first.
void AddPicture(platform::GameObject& object, platform::Sprite sprite) {
  auto& image = object.addComponent<platform::Image>();
  image.setSprite(std::move(sprite));
  image.setNativeSize();
}

platform::GameObject& buildLayout(platform::Engine& engine, platform::GameObject& outer,
                                  const char* name, const Shape& shape) {
  auto& layout = engine.createObject(name, &outer);
  // Hidden before its scripts are added, so their enable hooks run only when shown.
  layout.setActive(false);
  auto& manager = layout.addComponent<RateUSManager>();
  // Lets the manager hide the outer object, and the veil with it, when the layout closes.
  manager.parentObj = &outer;
  AddPicture(layout,
             screens::PlainSprite("rate_us_card", shape.cardWidth, shape.cardHeight, "#1b1f24"));
  // Numbers start at 1 to match onRateClicked(), while the lit stars fill slots from 0, so star 1
  // is slot 0.
  for (int number = 1; number <= rate_us_dialog::kStars; ++number) {
    auto& star = engine.createObject(rate_us_dialog::starButton(number), &layout);
    star.addComponent<platform::Button>();
    auto& model = star.addComponent<EmptyStarModel>();
    model.manager = &manager;
    model.currentIndex = number;
    AddPicture(star, screens::StarSprite("rate_us_star", kStarSize, "#546e7a"));
    // Subtracting 3, the middle of five, centres the row: x runs from -330 to 330.
    star.setAnchoredPosition({(static_cast<float>(number) - 3) * kStarSpacing, shape.starsY, 0});
    // A child of the empty star, so it needs no position of its own; being the same size, it
    // covers that star when lit.
    auto& lit = engine.createObject(rate_us_dialog::filledStar(number), &star);
    AddPicture(lit, screens::StarSprite("rate_us_star_lit", kStarSize, "#ffc107"));
    lit.setActive(false);
    manager.filledStars.push_back(&lit);
  }
  auto& notNow = engine.createObject(rate_us_dialog::kNotNowButton, &layout);
  manager.NotNowBtn = &notNow.addComponent<platform::Button>();
  AddPicture(notNow, screens::PlainSprite("rate_us_button", 380, 120, "#1976d2"));
  notNow.setAnchoredPosition({0, shape.buttonY, 0});
  // Left without text here: RateUSManager::onEnable() writes the caption on each showing.
  auto& caption = engine.createObject(rate_us_dialog::kNotNowText, &notNow);
  manager.NotNowButtonTxt = &caption.addComponent<platform::Text>();
  auto& close = engine.createObject(rate_us_dialog::kCloseButton, &layout);
  manager.CloseBtn = &close.addComponent<platform::Button>();
  AddPicture(close, screens::PlainSprite("rate_us_close", kCloseSize, kCloseSize, "#37474f"));
  // Puts the button 20 inside the top right corner. In portrait that is (920 - 90) / 2 - 20 = 395
  // across and (720 - 90) / 2 - 20 = 295 up.
  close.setAnchoredPosition({static_cast<float>(shape.cardWidth - kCloseSize) / 2 - 20,
                             static_cast<float>(shape.cardHeight - kCloseSize) / 2 - 20, 0});
  return layout;
}

}  // namespace

// The screen pointer is stored, not copied from, so the screen must live as long as the dialog.
// The caller activates the returned object to show it.
platform::GameObject& RateUsDialogBuilder::build(platform::Engine& engine,
                                                 platform::GameObject* parent,
                                                 const platform::Screen* screen) {
  auto& outer = engine.createObject(rate_us_dialog::kDialog, parent);
  outer.setActive(false);
  auto& orientation = outer.addComponent<RateUsOrientationManager>();
  orientation.screen = screen;
  // A dark veil as big as the screen: the dialog covers the game under it.
  AddPicture(outer, screens::PlainSprite("rate_us_veil", 1080, 1920, "#c8000000"));
  // Both layouts are made up front and stay inactive, so a change of orientation needs no
  // rebuilding. Each keeps its own chosen rating.
  orientation.PortraitDialog =
      &buildLayout(engine, outer, rate_us_dialog::kPortrait, kPortraitShape);
  orientation.LandscapeDialog =
      &buildLayout(engine, outer, rate_us_dialog::kLandscape, kLandscapeShape);
  return outer;
}
