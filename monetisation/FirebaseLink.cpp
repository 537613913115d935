/*
 * Counts start requests, keeps the start-up flag and stores two callbacks, while the three logging
 * methods take their arguments and do nothing with them.
 */
#include "monetisation/FirebaseLink.h"

#include <utility>

void FirebaseLink::InitializeFirebase() {
  ++initializeRequests_;
}

bool FirebaseLink::canCallStartUpScene() const {
  return canCallStartUpScene_;
}

void FirebaseLink::setCanCallStartUpScene(bool value) {
  canCallStartUpScene_ = value;
}

// Storing runs neither callback; a later call replaces both, and an empty function clears the one
// held before.
void FirebaseLink::setRemoteFunctions(RemoteValuesFn customRemoteValues,
                                      std::function<void()> pullGameLogic) {
  customRemoteValues_ = std::move(customRemoteValues);
  pullGameLogic_ = std::move(pullGameLogic);
}

void FirebaseLink::logEvent(const std::string&) {}

void FirebaseLink::logEventWithStringValueParameter(const std::string&, const std::string&,
                                                    const std::string&) {}

void FirebaseLink::logEventWithIntValueParameter(const std::string&, const std::string&, int) {}
