#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <memory>
#include <string>

#include "platform/HttpClient.h"
#include "platform/http/CurlLibrary.h"

namespace http {

// One GET on a libcurl multi handle of its own, moved on by poll() without blocking (the
// resolver runs in libcurl's own thread). TLS peers and host names are verified, redirects are
// not followed, the body is capped. Destroying it cancels the transfer at once.
class CurlRequest : public platform::HttpRequest {
 public:
  // direct: never through a proxy, whatever the environment names.
  CurlRequest(const CurlLibrary& curl, const std::string& url, const platform::HttpLimits& limits,
              bool direct = false);
  // A request that ended before it started.
  static std::unique_ptr<CurlRequest> failed(std::string error);
  ~CurlRequest() override;
  CurlRequest(const CurlRequest&) = delete;
  CurlRequest& operator=(const CurlRequest&) = delete;

  bool poll() override;
  const platform::HttpResult& result() const override { return result_; }

 private:
  CurlRequest() = default;
  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
  void finish(CURLcode code);
  void fail(std::string error);
  void release();

  const CurlLibrary* curl_ = nullptr;  // none for a request that ended before it started
  CURL* easy_ = nullptr;
  CURLM* multi_ = nullptr;
  std::size_t maxBodyBytes_ = 0;
  bool bodyTooLarge_ = false;
  bool done_ = false;
  platform::HttpResult result_;
};

}  // namespace http
