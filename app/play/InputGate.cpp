#include "app/play/InputGate.h"

namespace app {

namespace {

ScenarioAction Focus(bool on) {
  ScenarioAction a;
  a.kind = ActionKind::Focus;
  a.name = "focus";
  a.value = on;
  return a;
}

}  // namespace

std::vector<ScenarioAction> InputGate::toggleAway(const Screen& screen) {
  away_ = !away_;
  if (away_) {
    if (screen.appHasFocus) return {Focus(false)};
    return {};
  }
  if (!screen.fullScreenAd && !screen.appHasFocus) return {Focus(true)};
  return {};
}

std::vector<ScenarioAction> InputGate::keepAway(const Screen& screen) const {
  if (away_ && screen.appHasFocus) return {Focus(false)};
  return {};
}

}  // namespace app
