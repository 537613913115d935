#include "platform/sim/SimFirebaseMessaging.h"

#include "platform/sim/SimEngine.h"

namespace sim {

void SimFirebaseMessaging::getToken(std::function<void(const std::string&)> done) {
  engine_.deliverLater(0, [this, done = std::move(done)] { done(token_); });
}

}  // namespace sim
