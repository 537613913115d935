/*
 * Puts the simulated phone's network state in front of a real web client: get() either passes the
 * request on or answers with one that has already failed.
 */
#include "app/DeviceHttpClient.h"

#include <utility>

#include "platform/Device.h"

namespace app {

namespace {

class UnreachableRequest : public platform::HttpRequest {
 public:
  UnreachableRequest() { result_.error = DeviceHttpClient::kNoNetwork; }
  // Finished from the first poll, so no caller waits for the error.
  bool poll() override { return true; }
  const platform::HttpResult& result() const override { return result_; }

 private:
  platform::HttpResult result_;
};

}  // namespace

DeviceHttpClient::DeviceHttpClient(const platform::Device& device,
                                   std::unique_ptr<platform::HttpClient> inner)
    : device_(device), inner_(std::move(inner)) {}

std::unique_ptr<platform::HttpRequest> DeviceHttpClient::get(const std::string& url,
                                                             const platform::HttpLimits& limits) {
  // Checked once per request, when it starts.
  if (!device_.internetReachable()) return std::make_unique<UnreachableRequest>();
  return inner_->get(url, limits);
}

}  // namespace app
