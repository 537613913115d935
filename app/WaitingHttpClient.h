#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/HttpClient.h"

namespace app {

// Web requests for a headless run, whose simulated time races ahead of the wall clock: the
// first poll waits for the transfer to end (within the request's own time limits), so the
// answer lands on the frame after the request whatever the host's speed. `stopWaiting` (the
// user's interruption) ends a wait early: the request is then still unanswered.
class WaitingHttpClient : public platform::HttpClient {
 public:
  explicit WaitingHttpClient(std::unique_ptr<platform::HttpClient> inner,
                             std::function<bool()> stopWaiting = {});
  std::unique_ptr<platform::HttpRequest> get(const std::string& url,
                                             const platform::HttpLimits& limits) override;

 private:
  std::unique_ptr<platform::HttpClient> inner_;
  std::function<bool()> stopWaiting_;
};

}  // namespace app
