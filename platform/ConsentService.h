#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

// What the consent request carries.
struct ConsentRequest {
  bool tagForUnderAgeOfConsent = false;
};

// The user-consent service: updates the consent information, shows the consent form when one is
// required, and tells whether ads may be requested. Answers arrive later, on the main thread.
class ConsentService {
 public:
  // Empty on success, otherwise the error's message.
  using Done = std::function<void(const std::optional<std::string>& error)>;

  virtual ~ConsentService() = default;
  virtual void requestConsentInfoUpdate(const ConsentRequest& request, Done done) = 0;
  // Shows the form when the user still has to answer; `done` runs when it is dismissed or
  // was not needed.
  virtual void loadAndShowConsentFormIfRequired(Done done) = 0;
  virtual bool canRequestAds() const = 0;
};

}  // namespace platform
