/*
 * Wraps the requests of an inner HTTP client so that a poll blocks, sleeping a millisecond at a
 * time, until the inner request has finished or the stop callback asks to give up. The client
 * passes the same callback to each request it makes.
 */
#include "app/WaitingHttpClient.h"

#include <chrono>
#include <thread>
#include <utility>

namespace app {

namespace {

class WaitingRequest : public platform::HttpRequest {
 public:
  WaitingRequest(std::unique_ptr<platform::HttpRequest> inner, std::function<bool()> stopWaiting)
      : inner_(std::move(inner)), stopWaiting_(std::move(stopWaiting)) {}
  bool poll() override {
    while (!inner_->poll()) {
      // Asked only after the inner poll has said no, so a finished answer is still reported when a
      // stop is wanted. With an empty callback the wait ends only with the inner request.
      if (stopWaiting_ && stopWaiting_()) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  const platform::HttpResult& result() const override { return inner_->result(); }

 private:
  std::unique_ptr<platform::HttpRequest> inner_;
  std::function<bool()> stopWaiting_;
};

}  // namespace

WaitingHttpClient::WaitingHttpClient(std::unique_ptr<platform::HttpClient> inner,
                                     std::function<bool()> stopWaiting)
    : inner_(std::move(inner)), stopWaiting_(std::move(stopWaiting)) {}

std::unique_ptr<platform::HttpRequest> WaitingHttpClient::get(const std::string& url,
                                                              const platform::HttpLimits& limits) {
  return std::make_unique<WaitingRequest>(inner_->get(url, limits), stopWaiting_);
}

}  // namespace app
