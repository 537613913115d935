#pragma once

#include <memory>
#include <string>

#include "platform/HttpClient.h"

namespace platform {
class Device;
}

namespace app {

// Web requests as the simulated phone makes them: the host's network carries them, but while
// the phone has no network a request ends at once with an error, as it would on the phone.
class DeviceHttpClient : public platform::HttpClient {
 public:
  static constexpr const char* kNoNetwork = "no network connection";

  DeviceHttpClient(const platform::Device& device, std::unique_ptr<platform::HttpClient> inner);
  std::unique_ptr<platform::HttpRequest> get(const std::string& url,
                                             const platform::HttpLimits& limits) override;

 private:
  const platform::Device& device_;
  std::unique_ptr<platform::HttpClient> inner_;
};

}  // namespace app
