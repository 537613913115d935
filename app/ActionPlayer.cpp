/*
 * Carries out scripted player actions on the running app. plan picks a helper by the kind of
 * action, the helper decides whether a player could do it right now, and the answer comes back as
 * a Plan holding a target, a result and a step to run. perform traces that result first and runs
 * the step afterwards, so helpers must leave changes to the app to the step and not make them
 * while planning.
 */
#include "app/ActionPlayer.h"

#include "app/FacadeCall.h"
#include "app/FingerCover.h"
#include "monetisation/NoInternetDialogNames.h"
#include "monetisation/Quillora.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "platform/sim/SimAdUser.h"
#include "platform/sim/SimEngine.h"
#include "screens/LayoutNames.h"
#include "screens/RateUsDialogNames.h"

namespace app {

namespace {

// A shake ends at this reading, whatever an earlier acceleration action had set.
constexpr platform::Vec3 kAtRest{0, -1, 0};

// Any other mode falls to the single toggle; ActionReader lets through only "single", "auto" and
// "burst".
const char* FireModeToggle(const std::string& mode) {
  if (mode == "auto") return layout::kAutoFireToggle;
  if (mode == "burst") return layout::kBurstToggle;
  return layout::kSingleToggle;
}

}  // namespace

// The second pass over all objects is there to tell an object that exists but is not shown from
// one that does not exist, since the trace reports them differently.
ActionPlayer::Found ActionPlayer::find(const std::string& name) const {
  if (platform::GameObject* shown = engine_.findObject(name)) return {shown, false};
  for (platform::GameObject* object : engine_.objects()) {
    if (object->name() == name) return {nullptr, true};
  }
  return {nullptr, false};
}

// The checks run from existence to reachability, and the first that fails decides the result.
// component stays null for a hidden or missing object, but it is already set when the component is
// disabled or covered; finger depends on that.
template <class T>
ActionPlayer::Plan ActionPlayer::reach(const std::string& name, T*& component) const {
  component = nullptr;
  const Found found = find(name);
  if (found.hidden) return {name, kHidden, {}};
  if (found.object != nullptr) component = found.object->getComponent<T>();
  // An object of the right name without a T also counts as missing.
  if (component == nullptr) return {name, kMissing, {}};
  if (!component->isActiveAndEnabled()) return {name, kHidden, {}};
  if (covered(*found.object)) return {name, kHidden, {}};
  return {name, kDone, {}};
}

bool ActionPlayer::covered(const platform::GameObject& object) const {
  return FingerCovered(engine_, adUser_, object);
}

ActionPlayer::Plan ActionPlayer::clickButton(const std::string& name) {
  platform::Button* button = nullptr;
  Plan p = reach(name, button);
  if (p.result != kDone) return p;
  // A button that is shown but does not accept taps is reported as hidden.
  if (!button->interactable()) return {name, kHidden, {}};
  p.run = [button] { button->click(); };
  return p;
}

ActionPlayer::Plan ActionPlayer::switchToggle(const std::string& name, bool on) {
  platform::Toggle* toggle = nullptr;
  Plan p = reach(name, toggle);
  // The player taps only a toggle that is not already as wanted.
  if (p.result == kDone) {
    // The toggle's state is read when the step runs. Tapping one that is already as wanted would
    // flip it the wrong way; the action is still traced as done.
    p.run = [toggle, on] {
      if (toggle->isOn() != on) toggle->tap();
    };
  }
  return p;
}

ActionPlayer::Plan ActionPlayer::finger(bool down) {
  const std::string name = layout::kFireArea;
  platform::PointerArea* area = nullptr;
  Plan p = reach(name, area);
  // A finger lifted under an ad or in the background still ends its press: the trigger must
  // not stay held once the app is back.
  if (!down && p.result == kHidden && area != nullptr && area->isActiveAndEnabled()) {
    // The area is set and active, so being covered is the only thing that made reach answer
    // hidden. A press in the same situation stays hidden and does nothing.
    p = {name, kDone, {}};
  }
  if (p.result == kDone) {
    p.run = [area, down] {
      if (down) {
        area->pointerDown();
      } else {
        area->pointerUp();
      }
    };
  }
  return p;
}

// With g = 3 the reading becomes (0, -3, 0) and returns to (0, -1, 0) at the next tick. With g = 1
// it equals the rest reading, so nothing moves.
ActionPlayer::Plan ActionPlayer::shake(double g) {
  return {"", kDone, [this, g] {
            engine_.setAcceleration({0, static_cast<float>(-g), 0});
            // Half a frame on: due at the next tick whatever the rounding of the clock.
            engine_.schedule(engine_.realTime() + engine_.frameSeconds() * 0.5,
                             [this] { engine_.setAcceleration(kAtRest); });
          }};
}

// Each kind maps to one screen object, device change, facade call or ad gesture. A kind without a
// case here is traced as notAvailable instead of failing.
ActionPlayer::Plan ActionPlayer::plan(const ScenarioAction& a) {
  switch (a.kind) {
    case ActionKind::TapGun:
      return clickButton(layout::GunButton(a.gun));
    case ActionKind::TapSkin:
      return clickButton(layout::SkinButton(a.skin));
    case ActionKind::PointerDown:
      return finger(true);
    case ActionKind::PointerUp:
      return finger(false);
    case ActionKind::Back:
      return clickButton(layout::kBackButton);
    case ActionKind::SettingsButton:
      return clickButton(layout::SettingsButton(a.index));
    case ActionKind::FireMode:
      return switchToggle(FireModeToggle(a.mode), true);
    case ActionKind::ShakeToggle:
      return switchToggle(layout::kShakeToggle, a.on);
    case ActionKind::Acceleration: {
      const platform::Vec3 reading{static_cast<float>(a.x), static_cast<float>(a.y),
                                   static_cast<float>(a.z)};
      return {"", kDone, [this, reading] { engine_.setAcceleration(reading); }};
    }
    case ActionKind::Shake:
      return shake(a.g);
    case ActionKind::SelectBackground:
      return clickButton(layout::BackgroundButton(a.id));
    case ActionKind::OpenBackgrounds:
      return clickButton(layout::kOpenBackgroundsButton);
    case ActionKind::ToggleAddon:
      return clickButton(layout::kToggleAddonButton);
    case ActionKind::ToggleButtons:
      return clickButton(layout::kToggleButtonsButton);
    case ActionKind::GunsInfo:
      // Opening and closing are two separate buttons, so closing a panel whose close button is not
      // shown gives hidden.
      return clickButton(a.open ? layout::kGunsInfoButton : layout::kGunsInfoCloseButton);
    case ActionKind::SetAddon:
      return clickButton(layout::SetAddonButton(a.id));
    case ActionKind::RemoveAddon:
      return clickButton(layout::kRemoveAddonButton);
    case ActionKind::Focus:
      return {"", kDone, [this, on = a.value] { engine_.setFocus(on); }};
    case ActionKind::Online:
      return {"", kDone, [this, on = a.value] { engine_.setOnline(on); }};
    case ActionKind::NoInternetRetry:
      return clickButton(no_internet_dialog::kRetryButton);
    case ActionKind::NoInternetQuit:
      return clickButton(no_internet_dialog::kQuitButton);
    case ActionKind::AttStatus:
      // Checked while planning so that the trace can say missing; the step looks the facade up
      // again rather than keeping a pointer.
      if (Quillora::Instance() == nullptr) return {"Quillora", kMissing, {}};
      return {"Quillora", kDone, [status = a.status] {
                if (Quillora* facade = Quillora::Instance()) facade->ATTStatusRecieved(status);
              }};
    case ActionKind::Call:
      return callFacade(a);
    case ActionKind::AdClose:
    case ActionKind::AdClick:
    case ActionKind::AdReward:
    case ActionKind::BannerClick:
      return actOnAd(a);
    case ActionKind::RateStar:
      return clickButton(rate_us_dialog::starButton(a.stars));
    case ActionKind::RateSubmit:
      return clickButton(rate_us_dialog::kNotNowButton);  // "Not Now" until a star is chosen
    case ActionKind::RateClose:
      return clickButton(rate_us_dialog::kCloseButton);
    default:
      return {"", kNotAvailable, {}};
  }
}

// Without a simulated ad user, every ad action is notAvailable.
ActionPlayer::Plan ActionPlayer::actOnAd(const ScenarioAction& a) {
  if (adUser_ == nullptr) return {"", kNotAvailable, {}};
  sim::SimAdUser& user = *adUser_;
  switch (a.kind) {
    case ActionKind::AdClose:
    case ActionKind::AdClick:
    case ActionKind::AdReward:
      // Not before it has appeared: a close in the tick of its show would leave it unseen.
      if (!user.fullScreenAdAppeared()) return {"fullScreenAd", kMissing, {}};
      // A player who has left the phone's screen touches no ad on it.
      if (!engine_.playerHere()) return {"fullScreenAd", kHidden, {}};
      // Only a rewarded ad has a reward to take.
      if (a.kind == ActionKind::AdReward && !user.fullScreenAd()->rewarded) {
        return {"fullScreenAd", kMissing, {}};
      }
      // The kind is copied into the step, which then makes exactly one of the three calls.
      return {"fullScreenAd", kDone, [&user, kind = a.kind] {
                if (kind == ActionKind::AdClose) user.userClose();
                if (kind == ActionKind::AdClick) user.userClick();
                if (kind == ActionKind::AdReward) user.userReward();
              }};
    // plan sends only BannerClick here.
    default:
      // A banner of that format that is not on screen (never shown, hidden) takes no click, nor
      // one under a full-screen ad or while the app is in the background. The app's own screens
      // do not cover it: the network draws its banners above them.
      if (!user.viewShownOf(a.format)) return {a.format, kMissing, {}};
      // A banner that is shown but out of reach is hidden, whereas one that is not shown was
      // already answered as missing.
      if (!engine_.hasFocus() || user.fullScreenAd()) return {a.format, kHidden, {}};
      return {a.format, kDone, [&user, format = a.format] { user.bannerClick(format); }};
  }
}

// "done" means that the operation was called, not that it succeeded: a problem returned by Perform
// goes to the error log, after the input record. An unknown method name is caught here and traced
// as notAvailable.
ActionPlayer::Plan ActionPlayer::callFacade(const ScenarioAction& a) {
  if (Quillora::Instance() == nullptr) return {"Quillora", kMissing, {}};
  if (!FacadeCall::Knows(a.method)) return {a.method, kNotAvailable, {}};
  return {a.method, kDone, [this, method = a.method, arguments = a.arguments] {
            if (Quillora* facade = Quillora::Instance()) {
              if (auto problem = FacadeCall::Perform(*facade, method, arguments)) {
                engine_.log().error("gunsim: call " + method + ": " + *problem);
              }
            }
          }};
}

void ActionPlayer::perform(const ScenarioAction& action) {
  const Plan p = plan(action);
  sim::Json members = sim::Json::object();
  members["do"] = action.name;
  // Actions on the device itself, such as shake or focus, have no target, and the member is left
  // out.
  if (!p.target.empty()) members["target"] = p.target;
  members["result"] = std::string(p.result);
  engine_.trace().add("input", std::move(members));
  // run is empty unless the result is done, and calling an empty std::function would throw.
  if (p.run) p.run();
}

}  // namespace app
