#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace http {

// The address of a web service: scheme, host and optional port, nothing else (a single
// trailing "/" is allowed). Plain http is accepted only for loopback hosts.
class ServiceUrl {
 public:
  // The service, or none with `error` (when given) saying what is wrong with `text`.
  static std::optional<ServiceUrl> parse(std::string_view text, std::string* error = nullptr);
  // 127.0.0.0/8 in dotted form, "localhost", "::1" (bare or in brackets).
  static bool isLoopbackHost(std::string_view host);

  const std::string& scheme() const { return scheme_; }
  const std::string& host() const { return host_; }
  // scheme://host[:port] followed by `path` (which starts with "/").
  std::string withPath(std::string_view path) const;

 private:
  std::string scheme_;
  std::string host_;  // IPv6 kept in brackets
  std::string port_;  // empty: the scheme's default
};

}  // namespace http
