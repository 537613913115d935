#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace platform {

// Bounds of one web request.
struct HttpLimits {
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds totalTimeout{10000};
  std::size_t maxBodyBytes = 64 * 1024;
};

// How a request ended. `ok` only for a complete 2xx reply within the limits; otherwise `error`
// says why in a short, stable text.
struct HttpResult {
  bool ok = false;
  long status = 0;
  std::string body;
  std::string error;
};

// A request in flight. Polled from the main thread, never blocks; dropping it cancels it.
class HttpRequest {
 public:
  virtual ~HttpRequest() = default;
  // Moves the transfer on without blocking; true once it has ended.
  virtual bool poll() = 0;
  // How it ended; meaningful once poll() returned true.
  virtual const HttpResult& result() const = 0;
};

// Web requests of the device.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Starts a GET of `url`. A URL the client will not fetch gives a request that has already
  // ended with an error.
  virtual std::unique_ptr<HttpRequest> get(const std::string& url, const HttpLimits& limits) = 0;
};

}  // namespace platform
