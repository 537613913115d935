#pragma once

#include <memory>
#include <string>

#include "platform/HttpClient.h"

namespace http {

// Web requests through libcurl. Only https, or plain http to a loopback host, is fetched.
class CurlHttpClient : public platform::HttpClient {
 public:
  CurlHttpClient();
  std::unique_ptr<platform::HttpRequest> get(const std::string& url,
                                             const platform::HttpLimits& limits) override;
};

}  // namespace http
