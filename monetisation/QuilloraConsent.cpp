// The consent request of the facade's start: the answer decides whether the ad networks may be
// started; every outcome starts Firebase or lets the player through to the main menu.
#include <memory>
#include <optional>
#include <string>

#include "monetisation/Quillora.h"
#include "platform/ConsentService.h"
#include "platform/Engine.h"

void Quillora::requestConsent() {
  if (consentService_ == nullptr) {
    // No consent service to ask: treated as a failed update, which still starts Firebase.
    onConsentInfoUpdated(std::string("no consent service"));
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  consentService_->requestConsentInfoUpdate(platform::ConsentRequest{isChildDirected},
                                            [this, alive](const std::optional<std::string>& error) {
                                              if (auto a = alive.lock(); a && *a)
                                                onConsentInfoUpdated(error);
                                            });
}

void Quillora::onConsentInfoUpdated(const std::optional<std::string>& error) {
  if (error) {
    log("Error in OnConsentInfoUpdated " + *error);
    StartFirebaseInitialization = true;
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  consentService_->loadAndShowConsentFormIfRequired(
      [this, alive](const std::optional<std::string>& formError) {
        if (auto a = alive.lock(); a && *a) onConsentFormDone(formError);
      });
}

void Quillora::onConsentFormDone(const std::optional<std::string>& formError) {
  if (formError) {
    engine().log().error(*formError);
    StartFirebaseInitialization = true;
    return;
  }
  if (consentService_->canRequestAds()) {
    StartFirebaseInitialization = true;
    return;
  }
  // Ads may not be requested: the ad networks stay off, but the player must still leave the
  // splash, so the start-up backup lets the main menu through.
  adsAllowedByConsent = false;
  log("Consent does not allow ads to be requested. Ad networks stay off.");
  startFirebaseBackupCoroutine();
}
