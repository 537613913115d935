/*
 * Answers update requests with a task that is returned at once and settled later by a callback
 * handed to the engine. The downloaded flag links the calls: the download callback of startUpdate
 * sets it, and completeUpdate reads it. Callbacks capture the engine, the task and copies of what
 * they need instead of the client, so they still work once the client is gone.
 */
#include "platform/sim/SimAppUpdateClient.h"

#include <string>
#include <utility>

#include "platform/sim/SimEngine.h"

namespace sim {

namespace {

using Done = platform::PlayTask<platform::PlayNothing>;

// Adds the record before settling the task; an outcome other than "success" is passed on as the
// error name.
void finish(SimEngine& engine, const char* call, const std::shared_ptr<Done>& task,
            const std::string& outcome) {
  engine.trace().add("appUpdate", {{"call", call}, {"result", outcome}});
  if (outcome == "success") {
    task->succeed({});
  } else {
    task->fail(outcome);
  }
}

}  // namespace

SimAppUpdateClient::SimAppUpdateClient(SimEngine& engine, SimAppUpdateOptions options)
    : engine_(engine), options_(std::move(options)) {}

std::shared_ptr<platform::PlayTask<platform::AppUpdateInfo>>
SimAppUpdateClient::getAppUpdateInfo() {
  auto task = std::make_shared<platform::PlayTask<platform::AppUpdateInfo>>();
  platform::AppUpdateInfo info;
  info.updateAvailable = options_.available;
  info.clientVersionStalenessDays = options_.stalenessDays;
  info.updatePriority = options_.priority;
  const std::string outcome = options_.check;
  SimEngine& engine = engine_;
  engine_.deliverLater(options_.latency, [&engine, task, info, outcome] {
    engine.trace().add("appUpdate", {{"call", "getAppUpdateInfo"}, {"result", outcome}});
    if (outcome == "success") {
      task->succeed(info);
    } else {
      task->fail(outcome);
    }
  });
  return task;
}

std::shared_ptr<platform::PlayTask<platform::PlayNothing>> SimAppUpdateClient::startUpdate(
    const platform::AppUpdateInfo& info, const platform::AppUpdateOptions& /*options*/) {
  auto task = std::make_shared<Done>();
  SimEngine& engine = engine_;
  // The offer is read from the caller's info, not from the options, and a refusal takes the
  // latency, not the download time.
  if (!info.updateAvailable) {
    engine_.deliverLater(options_.latency, [&engine, task] {
      finish(engine, "startUpdate", task, kNoUpdateAvailable);
    });
    return task;
  }
  // The flag is set before the task succeeds, so completeUpdate called in reaction to that success
  // finds it true.
  engine_.deliverLater(options_.downloadSeconds, [&engine, task, downloaded = downloaded_] {
    *downloaded = true;
    finish(engine, "startUpdate", task, "success");
  });
  return task;
}

std::shared_ptr<platform::PlayTask<platform::PlayNothing>> SimAppUpdateClient::completeUpdate() {
  auto task = std::make_shared<Done>();
  // Decided at the call, not at delivery: with a 5 second download, completing after 4.9 seconds
  // fails even though the answer arrives at 5.2.
  const std::string outcome = *downloaded_ ? options_.complete : std::string(kNotDownloaded);
  SimEngine& engine = engine_;
  engine_.deliverLater(options_.latency, [&engine, task, outcome] {
    if (outcome != "success") {
      finish(engine, "completeUpdate", task, outcome);
      return;
    }
    // Installed: the app restarts, so the caller never hears back.
    engine.trace().add("appUpdate", {{"call", "completeUpdate"}, {"result", "restart"}});
    engine.device().quit();
  });
  return task;
}

}  // namespace sim
