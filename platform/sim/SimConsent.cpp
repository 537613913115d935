/*
 * Queues both consent answers on the engine, so done runs in a later step and never inside the
 * request; the options decide between an error text and nullopt.
 */
#include "platform/sim/SimConsent.h"

#include <utility>

#include "platform/sim/SimEngine.h"

namespace sim {

SimConsent::SimConsent(SimEngine& engine, SimConsentOptions options)
    : engine_(engine), options_(options) {}

void SimConsent::requestConsentInfoUpdate(const platform::ConsentRequest& request, Done done) {
  lastUnderAgeTag_ = request.tagForUnderAgeOfConsent;
  const bool fail = options_.updateError;
  // The queued answer uses this, so the object must outlive it. With latency 0.2, a request at 1.0
  // s is answered in the first focused frame from 1.2 s on.
  engine_.deliverLater(options_.latency, [this, fail, done = std::move(done)] {
    engine_.trace().add("consent", {{"step", "update"}, {"error", fail}});
    if (fail) {
      done(std::string("Consent information could not be updated."));
    } else {
      done(std::nullopt);
    }
  });
}

void SimConsent::loadAndShowConsentFormIfRequired(Done done) {
  const bool fail = options_.formError;
  engine_.deliverLater(options_.latency, [this, fail, done = std::move(done)] {
    // Traced before done, so records that done causes come after this one.
    engine_.trace().add("consent", {{"step", "form"}, {"error", fail}});
    if (fail) {
      done(std::string("Consent form could not be shown."));
    } else {
      done(std::nullopt);
    }
  });
}

}  // namespace sim
