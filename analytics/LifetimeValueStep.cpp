/*
 * Drains the tracker's payment queue from the per-frame update, skipping frames with nothing
 * queued.
 */
#include "analytics/LifetimeValueStep.h"

#include "analytics/LifetimeValueTracker.h"

void LifetimeValueStep::update() {
  auto& tracker = LifetimeValueTracker::Instance();
  if (tracker.hasWaitingPayments()) tracker.updateUserLevelLTVOnMainThread();
}
