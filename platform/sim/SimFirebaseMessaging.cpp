/*
 * Hands the device's token to subscribers through the engine's deliverLater: a new subscriber gets
 * the current token, if any, and a new token goes to every listener.
 */
#include "platform/sim/SimFirebaseMessaging.h"

#include "platform/sim/SimEngine.h"

namespace sim {

void SimFirebaseMessaging::subscribeTokenReceived(Listener received) {
  if (!received) return;
  listeners_.push_back(std::move(received));
  if (!token_.empty()) tell(listeners_.back());
}

void SimFirebaseMessaging::issueToken(std::string token) {
  token_ = std::move(token);
  if (token_.empty()) return;
  for (const auto& listener : listeners_) tell(listener);
}

void SimFirebaseMessaging::tell(const Listener& listener) {
  // Captures copies, so a later issueToken does not alter an answer already under way.
  engine_.deliverLater(0, [listener, token = token_] { listener(token); });
}

}  // namespace sim
