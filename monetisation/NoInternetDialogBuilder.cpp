/*
 * Builds the dialog as a tree: a hidden root with the veil and the script, and under it two hidden
 * panels made by the same helper. The script is added before the panels because their buttons call
 * back into it. The root is returned still hidden; activating it lets the script choose a panel.
 */
#include "monetisation/NoInternetDialogBuilder.h"

#include <string>
#include <utility>

#include "monetisation/NoInternetDialog.h"
#include "monetisation/NoInternetDialogNames.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"

namespace {

// Pictures of the dialog (reference pixels of a 1080 x 1920 screen): a dark veil as big as the
// screen, so nothing of the game under it can be seen clearly or touched, and a card per panel.
constexpr int kCardWidth = 920;
constexpr int kPortraitCardHeight = 760;
// Both panels share the offsets and button sizes below, so a change to those has to fit this lower
// card as well as the taller one.
constexpr int kLandscapeCardHeight = 620;
constexpr int kButtonWidth = 340;
constexpr int kButtonHeight = 130;
constexpr float kButtonY = -180;
// Used as -210 and +210, which puts the buttons 420 apart; at 340 wide each, a gap of 80 is left
// between them.
constexpr float kButtonX = 210;
constexpr float kMessageY = 110;

// Wraps the colour in a small JSON drawing of one rectangle, so "#616161" ends the text as
// "color":"#616161"}]}. The colour is inserted without escaping and must not contain quotes or
// backslashes.
platform::Sprite Plain(const std::string& name, int width, int height, const std::string& colour) {
  return platform::Sprite{
      name, width, height,
      R"({"shapes":[{"kind":"rect","x":0,"y":0,"w":1,"h":1,"color":")" + colour + R"("}]})"};
}

void AddPicture(platform::GameObject& object, platform::Sprite sprite) {
  auto& image = object.addComponent<platform::Image>();
  image.setSprite(std::move(sprite));
  // Comes after setSprite() because the native size is that of the sprite.
  image.setNativeSize();
}

platform::GameObject& buildPanel(platform::Engine& engine, platform::GameObject& dialogObject,
                                 NoInternetDialog& dialog, const char* name, int cardHeight) {
  auto& panel = engine.createObject(name, &dialogObject);
  // Each panel starts hidden; the script's onEnable() activates the one that suits the
  // orientation.
  panel.setActive(false);
  AddPicture(panel, Plain("no_internet_card", kCardWidth, cardHeight, "#1b1f24"));
  auto& message = engine.createObject(no_internet_dialog::kMessage, &panel);
  message.addComponent<platform::Text>().setText(
      "No Internet Connection. Please check your connection and retry.");
  message.setAnchoredPosition({0, kMessageY, 0});
  auto& retry = engine.createObject(no_internet_dialog::kRetryButton, &panel);
  // The listener keeps a reference to the script, so the script must live as long as the button
  // can be pressed; both belong to the same dialog tree.
  retry.addComponent<platform::Button>().addListener([&dialog] { dialog.retry(); });
  AddPicture(retry, Plain("no_internet_retry", kButtonWidth, kButtonHeight, "#2e7d32"));
  retry.setAnchoredPosition({-kButtonX, kButtonY, 0});
  auto& quit = engine.createObject(no_internet_dialog::kQuitButton, &panel);
  quit.addComponent<platform::Button>().addListener([&dialog] { dialog.quite(); });
  AddPicture(quit, Plain("no_internet_quit", kButtonWidth, kButtonHeight, "#616161"));
  quit.setAnchoredPosition({kButtonX, kButtonY, 0});
  return panel;
}

}  // namespace

platform::GameObject& NoInternetDialogBuilder::build(platform::Engine& engine,
                                                     platform::GameObject* parent,
                                                     const platform::Screen* screen) {
  auto& dialogObject = engine.createObject(no_internet_dialog::kDialog, parent);
  // Hidden before its script is added, so the script's enable hook runs only when shown.
  dialogObject.setActive(false);
  auto& dialog = dialogObject.addComponent<NoInternetDialog>();
  AddPicture(dialogObject, Plain("no_internet_veil", 1080, 1920, "#c8000000"));
  dialog.screen = screen;
  // Both panel pointers must be set before the dialog is first shown, since onEnable() reads them
  // to show one panel and hide the other.
  dialog.landscape = &buildPanel(engine, dialogObject, dialog, no_internet_dialog::kLandscapePanel,
                                 kLandscapeCardHeight);
  dialog.portrait = &buildPanel(engine, dialogObject, dialog, no_internet_dialog::kPortraitPanel,
                                kPortraitCardHeight);
  return dialogObject;
}
