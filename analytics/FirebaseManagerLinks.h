#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

class ByteBrewHelper;

namespace platform {
class Engine;
class Firebase;
}  // namespace platform

// What FirebaseManager reaches besides the facade, handed in by the app (or a test) before
// launch. Parts of the layer that do not exist yet are left empty and their step is skipped.
struct FirebaseManagerLinks {
  platform::Firebase* firebase = nullptr;
  platform::Engine* engine = nullptr;  // engine log, stored settings, the "AdsConfig" resource

  // The country switch of the country lookup; when null the manager keeps its own.
  bool* canCheckCountryForAds = nullptr;
  // Attribution start (true: with Firebase).
  std::function<void(bool withFirebase)> initAppsFlyer;
  // An attribution event with its parameters, in order.
  std::function<void(const std::string& name,
                     const std::vector<std::pair<std::string, std::string>>&)>
      appsFlyerEvent;
  // The review manager's switch.
  std::function<void(bool)> setEnableInAppReview;
  // The lifetime-value hand-off: a payment and its format name.
  std::function<void(double value, const std::string& format)> updateUserLevelLTV;
  // The ByteBrew helper that takes copies of the events, or null while there is none.
  std::function<ByteBrewHelper*()> byteBrewHelper;
};
