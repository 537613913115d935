#include "app/WaitingHttpClient.h"

#include <chrono>
#include <thread>
#include <utility>

namespace app {

namespace {

class WaitingRequest : public platform::HttpRequest {
 public:
  explicit WaitingRequest(std::unique_ptr<platform::HttpRequest> inner)
      : inner_(std::move(inner)) {}
  bool poll() override {
    while (!inner_->poll()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
  }
  const platform::HttpResult& result() const override { return inner_->result(); }

 private:
  std::unique_ptr<platform::HttpRequest> inner_;
};

}  // namespace

WaitingHttpClient::WaitingHttpClient(std::unique_ptr<platform::HttpClient> inner)
    : inner_(std::move(inner)) {}

std::unique_ptr<platform::HttpRequest> WaitingHttpClient::get(const std::string& url,
                                                              const platform::HttpLimits& limits) {
  return std::make_unique<WaitingRequest>(inner_->get(url, limits));
}

}  // namespace app
