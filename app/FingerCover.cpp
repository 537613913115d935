/*
 * Decides whether a touch can reach an object by testing what may lie over it, from the whole
 * screen down to an add-on's colour. The first cover that applies settles the answer, so the order
 * of the tests matters. Membership of a dialog or of the kept controls is found by walking up the
 * parents.
 */
#include "app/FingerCover.h"

#include <algorithm>

#include "monetisation/NoInternetDialogNames.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "platform/sim/SimAdUser.h"
#include "platform/sim/SimEngine.h"
#include "screens/AddonSetter.h"
#include "screens/LayoutNames.h"
#include "screens/RateUsDialogNames.h"

namespace app {

namespace {

bool AddonColourUp() {
  const AddonSetter* setter = AddonSetter::Instance();
  // Without a setter there is no colour to cover anything; null entries in its list are skipped.
  if (setter == nullptr) return false;
  return std::any_of(
      setter->addons.begin(), setter->addons.end(),
      [](const platform::GameObject* a) { return a != nullptr && a->activeInHierarchy(); });
}

}  // namespace

bool FingerCovered(sim::SimEngine& engine, const sim::SimAdUser* adUser,
                   const platform::GameObject& object) {
  if (!engine.hasFocus() || (adUser != nullptr && adUser->fullScreenAd())) return true;
  // A dialog's veil takes every touch outside the dialog: the no-internet dialog's first.
  for (const char* name : {no_internet_dialog::kDialog, rate_us_dialog::kDialog}) {
    const platform::GameObject* dialog = engine.findObject(name);
    if (dialog == nullptr) continue;
    // The walk starts at the object itself, so the dialog's own root counts as inside it. The
    // first dialog found decides, and the add-on colour is then not considered.
    for (const platform::GameObject* o = &object; o != nullptr; o = o->parent()) {
      if (o == dialog) return false;
    }
    return true;
  }
  return AddonColourUp() && !KeptAboveAddon(object);
}

bool KeptAboveAddon(const platform::GameObject& object) {
  for (const platform::GameObject* o = &object; o != nullptr; o = o->parent()) {
    if (o->name() == layout::kBackButton || o->name() == layout::kToggleAddonButton ||
        o->name() == layout::kToggleButtonsButton)
      return true;
    // The button must be a direct child of the light screen. Something nested in such a button
    // also counts, because the walk passes through the button.
    if (o->parent() != nullptr && o->parent()->name() == layout::kLightScreen &&
        o->getComponent<platform::Button>() != nullptr)
      return true;
  }
  return false;
}

}  // namespace app
