/*
 * Hangs two new child objects under the facade's object, gives each one manager component, and
 * hands that manager its service pointer straight after adding it.
 */
#include "monetisation/ReviewAndUpdateBuilder.h"

#include "monetisation/GooglePlayReviewManager.h"
#include "monetisation/InAppUpdateManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

void ReviewAndUpdateBuilder::build(platform::Engine& engine, platform::GameObject& facadeObject,
                                   platform::ReviewService* review,
                                   platform::AppUpdateService* update) {
  auto& reviewObject = engine.createObject("GooglePlayReviewManager", &facadeObject);
  // The pointer goes on unchecked, so a null service reaches the manager as null.
  reviewObject.addComponent<GooglePlayReviewManager>().setReviewService(review);
  auto& updateObject = engine.createObject("InAppUpdateManager", &facadeObject);
  updateObject.addComponent<InAppUpdateManager>().setAppUpdateService(update);
}
