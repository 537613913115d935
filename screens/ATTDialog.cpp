/*
 * Shows the layout that fits the screen when the dialog starts, and passes the reported tracking
 * status on to the facade, if there is one.
 */
#include "screens/ATTDialog.h"

#include "monetisation/Quillora.h"
#include "platform/GameObject.h"
#include "screens/ScreenOrientationReader.h"

void ATTDialog::start() {
  // Only upright portrait counts as portrait here.
  const bool upright =
      ScreenOrientationReader::orientation(screen) == platform::ScreenOrientation::Portrait;
  if (auto* shown = upright ? portrait : landscape) shown->setActive(true);
}

// Only logs; the permission request is not made here.
void ATTDialog::OKClicked() {
  if (auto* facade = Quillora::Instance()) facade->log("Showing ATT Dialog.");
}

void ATTDialog::AuthorizationTrackingReceived(std::int32_t status) {
  if (auto* facade = Quillora::Instance()) facade->ATTStatusRecieved(status);
}
