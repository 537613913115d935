/*
 * Plays the store's side of an in-app review with answers scripted by the options. A caller first
 * requests a flow, then launches it, and each call hands back a task at once that the engine
 * settles later. The queued lambdas hold the task by shared pointer and the engine by reference,
 * not the client.
 */
#include "platform/sim/SimReviewClient.h"

#include <string>
#include <utility>

#include "platform/sim/SimEngine.h"

namespace sim {

namespace {

bool succeeds(const std::string& outcome) {
  return outcome == "success";
}

}  // namespace

SimReviewClient::SimReviewClient(SimEngine& engine, SimReviewOptions options)
    : engine_(engine), options_(std::move(options)) {}

std::shared_ptr<platform::PlayTask<platform::ReviewInfo>> SimReviewClient::requestReviewFlow() {
  auto task = std::make_shared<platform::PlayTask<platform::ReviewInfo>>();
  const std::string outcome = options_.requestFlow;
  // The count is raised before use, so a client's tokens run sim-review-1, sim-review-2 and so on,
  // failed requests included.
  const std::string token = "sim-review-" + std::to_string(++flows_);
  // The engine runs these answers and outlives them; the client may be gone by then.
  SimEngine& engine = engine_;
  engine_.deliverLater(options_.latency, [&engine, task, outcome, token] {
    engine.trace().add("review", {{"call", "requestReviewFlow"}, {"result", outcome}});
    if (succeeds(outcome)) {
      task->succeed(platform::ReviewInfo{token});
    } else {
      task->fail(outcome);
    }
  });
  return task;
}

std::shared_ptr<platform::PlayTask<platform::PlayNothing>> SimReviewClient::launchReviewFlow(
    const platform::ReviewInfo& /*info*/) {
  auto task = std::make_shared<platform::PlayTask<platform::PlayNothing>>();
  const std::string outcome = options_.launch;
  SimEngine& engine = engine_;
  auto answer = [&engine, task, outcome] {
    engine.trace().add("review", {{"call", "launchReviewFlow"}, {"result", outcome}});
    if (succeeds(outcome)) {
      task->succeed({});
    } else {
      task->fail(outcome);
    }
  };
  // Without a sheet the answer waits only for the latency. With one, the latency plays no part: at
  // the default 2 seconds, the answer is queued when the cover is lifted.
  if (!succeeds(outcome) || options_.sheetSeconds <= 0) {
    engine_.deliverLater(options_.latency, std::move(answer));
    return task;
  }
  const double now = engine_.realTime();
  engine_.schedule(now, [&engine] {
    engine.trace().add("review", {{"call", "sheet"}, {"result", "shown"}});
    engine.coverApp(true);
  });
  // The lambda is mutable because it moves the captured answer out, which works since it runs
  // once.
  engine_.schedule(now + options_.sheetSeconds, [&engine, answer = std::move(answer)]() mutable {
    engine.coverApp(false);
    engine.deliverLater(0, std::move(answer));
  });
  return task;
}

}  // namespace sim
