#include "app/FingerCover.h"

#include "monetisation/NoInternetDialogNames.h"
#include "platform/GameObject.h"
#include "platform/sim/SimAdUser.h"
#include "platform/sim/SimEngine.h"

namespace app {

bool FingerCovered(sim::SimEngine& engine, const sim::SimAdUser* adUser,
                   const platform::GameObject& object) {
  if (!engine.hasFocus() || (adUser != nullptr && adUser->fullScreenAd())) return true;
  const platform::GameObject* dialog = engine.findObject(no_internet_dialog::kDialog);
  if (dialog == nullptr) return false;
  for (const platform::GameObject* o = &object; o != nullptr; o = o->parent()) {
    if (o == dialog) return false;
  }
  return true;
}

}  // namespace app
