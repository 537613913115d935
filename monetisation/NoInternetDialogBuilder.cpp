#include "monetisation/NoInternetDialogBuilder.h"

#include "monetisation/NoInternetDialog.h"
#include "monetisation/NoInternetDialogNames.h"
#include "platform/Engine.h"
#include "platform/Ui.h"

namespace {

platform::GameObject& buildPanel(platform::Engine& engine, platform::GameObject& dialogObject,
                                 NoInternetDialog& dialog, const char* name) {
  auto& panel = engine.createObject(name, &dialogObject);
  panel.setActive(false);
  auto& message = engine.createObject(no_internet_dialog::kMessage, &panel);
  message.addComponent<platform::Text>().setText(
      "No Internet Connection. Please check your connection and retry.");
  auto& retry = engine.createObject(no_internet_dialog::kRetryButton, &panel);
  retry.addComponent<platform::Button>().addListener([&dialog] { dialog.retry(); });
  auto& quit = engine.createObject(no_internet_dialog::kQuitButton, &panel);
  quit.addComponent<platform::Button>().addListener([&dialog] { dialog.quite(); });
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
  dialog.screen = screen;
  dialog.landscape = &buildPanel(engine, dialogObject, dialog, no_internet_dialog::kLandscapePanel);
  dialog.portrait = &buildPanel(engine, dialogObject, dialog, no_internet_dialog::kPortraitPanel);
  return dialogObject;
}
