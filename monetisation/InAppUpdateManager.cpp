/*
 * Runs the update as a chain of routines: checkForUpdate() starts flexibleUpdate(), which starts
 * completeUpdate(). The client, the update info and the options live in members because each
 * routine hands over to the next through them. Waiting is done frame by frame, and a missing
 * client or a failed check ends the chain with a log line.
 */
#include "monetisation/InAppUpdateManager.h"

#include "monetisation/Quillora.h"
#include "platform/Engine.h"

void InAppUpdateManager::log(const std::string& msg) {
  if (auto* facade = Quillora::Instance()) facade->log(msg);
}

void InAppUpdateManager::startCheckingForAnUpdate() {
  // Nothing here sets the id back to 0, so a check that failed isn't repeated either.
  if (UpdateCheckCoroutine != 0) return;
  if (service_ != nullptr) appUpdateManager = service_->createClient();
  UpdateCheckCoroutine = engine().startRoutine(*this, checkForUpdate());
}

platform::Routine InAppUpdateManager::checkForUpdate() {
  if (!appUpdateManager) {
    log(std::string("App Update Check Failed with Error: ") + platform::kAppUpdateServiceMissing);
    co_return;
  }
  const auto task = appUpdateManager->getAppUpdateInfo();
  while (!task->isDone()) co_await platform::NextFrame();
  if (task->failed()) {
    log("App Update Check Failed with Error: " + task->errorName());
    co_return;
  }
  appUpdateInfoResult = task->result();
  appUpdateOptions = platform::AppUpdateOptions{platform::AppUpdateType::Flexible, false};
  // The staleness is optional; when absent, it is logged as empty text.
  const auto& staleness = appUpdateInfoResult->clientVersionStalenessDays;
  log("App Update Check is Successful.Starting Update Logic with Staneless Days: " +
      (staleness ? std::to_string(*staleness) : std::string()) +
      " and Priroty: " + std::to_string(appUpdateInfoResult->updatePriority));
  // Staleness and priority decide nothing: every successful check goes on to the update.
  engine().startRoutine(*this, flexibleUpdate());
}

platform::Routine InAppUpdateManager::flexibleUpdate() {
  // Both optionals are dereferenced unchecked: checkForUpdate() has to fill them before it starts
  // this routine.
  const auto task = appUpdateManager->startUpdate(*appUpdateInfoResult, *appUpdateOptions);
  log("App Update Started.");
  // Open ads stay paused across the wait for the download; completeUpdate() lifts the pause as its
  // first step.
  if (auto* facade = Quillora::Instance()) facade->pauseOpenAdsTemporarily();
  while (!task->isDone()) co_await platform::NextFrame();
  log("App Update Finished.");
  engine().startRoutine(*this, completeUpdate());
}

platform::Routine InAppUpdateManager::completeUpdate() {
  if (auto* facade = Quillora::Instance()) facade->enableOpenAdsWhichWereTemporarilyPaused();
  const auto task = appUpdateManager->completeUpdate();
  while (!task->isDone()) co_await platform::NextFrame();
  // A successful completion restarts the app, so only a failure gets here.
  if (task->failed()) log("Update Failed with Error: " + task->errorName());
}
