/*
 * Builds two screens of the same shape: a root object with the screen's component, and a portrait
 * and a landscape child that start inactive. The component receives pointers to both children and
 * the screen to ask for the orientation, so it can choose which child to show. The caller gets the
 * root object back.
 */
#include "screens/TrackingPermissionScreensBuilder.h"

#include "platform/Engine.h"
#include "platform/Ui.h"
#include "screens/ATTDialog.h"
#include "screens/CustomATT.h"
#include "screens/TrackingPermissionNames.h"

namespace {

// Hides the child alone; the root keeps its active state, so its component can still run and pick
// a layout.
platform::GameObject& hiddenChild(platform::Engine& engine, platform::GameObject& parent,
                                  const char* name) {
  auto& child = engine.createObject(name, &parent);
  child.setActive(false);
  return child;
}

}  // namespace

platform::GameObject& TrackingPermissionScreensBuilder::buildATTDialog(
    platform::Engine& engine, platform::GameObject* parent, const platform::Screen* screen) {
  auto& object = engine.createObject(tracking_permission::kDialog, parent);
  auto& dialog = object.addComponent<ATTDialog>();
  dialog.screen = screen;
  dialog.portrait = &hiddenChild(engine, object, tracking_permission::kDialogPortrait);
  dialog.landscape = &hiddenChild(engine, object, tracking_permission::kDialogLandscape);
  // Each layout gets its own button with the same name and handler, so a press works in whichever
  // is shown. The handler refers to the component on the root, above the button in the same tree.
  for (auto* layout : {dialog.portrait, dialog.landscape}) {
    auto& ok = engine.createObject(tracking_permission::kOkButton, layout);
    ok.addComponent<platform::Button>().addListener([&dialog] { dialog.OKClicked(); });
  }
  return object;
}

platform::GameObject& TrackingPermissionScreensBuilder::buildCustomATT(
    platform::Engine& engine, platform::GameObject* parent, const platform::Screen* screen) {
  auto& object = engine.createObject(tracking_permission::kCustom, parent);
  auto& custom = object.addComponent<CustomATT>();
  custom.screen = screen;
  // No buttons are added to these layouts, unlike the explainer's.
  custom.portait = &hiddenChild(engine, object, tracking_permission::kCustomPortrait);
  custom.landscape = &hiddenChild(engine, object, tracking_permission::kCustomLandscape);
  return object;
}
