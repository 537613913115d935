#include "platform/http/ServiceUrl.h"

#include <algorithm>
#include <cctype>

namespace http {

namespace {

// Going through unsigned char matters: tolower is undefined for negative char values.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool IsHostNameChar(unsigned char c) {
  return std::isalnum(c) != 0 || c == '-' || c == '.';
}

bool IsIpv6Char(unsigned char c) {
  return std::isxdigit(c) != 0 || c == ':' || c == '.';
}

// Four decimal octets whose first is 127.
bool IsLoopbackIpv4(std::string_view host) {
  int octets = 0;
  std::size_t pos = 0;
  // The <= lets a trailing dot produce one more, empty part, which AllDigits() rejects:
  // "127.0.0.1." is not loopback.
  while (pos <= host.size()) {
    std::size_t end = host.find('.', pos);
    if (end == std::string_view::npos) end = host.size();
    std::string_view part = host.substr(pos, end - pos);
    // The length test comes before stoi, which would throw on a number too long for an int.
    if (!AllDigits(part) || part.size() > 3 || std::stoi(std::string(part)) > 255) return false;
    if (octets == 0 && part != "127") return false;
    ++octets;
    pos = end + 1;
  }
  return octets == 4;
}

std::optional<ServiceUrl> Fail(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
  return std::nullopt;
}

}  // namespace

// Names are not resolved, so another name that points to this machine does not count as loopback.
bool ServiceUrl::isLoopbackHost(std::string_view host) {
  const std::string h = Lower(host);
  return h == "localhost" || h == "::1" || h == "[::1]" || IsLoopbackIpv4(h);
}

std::optional<ServiceUrl> ServiceUrl::parse(std::string_view text, std::string* error) {
  // A view of the whole input, because text is shortened as parsing goes on and errors should
  // quote what was given.
  const std::string_view original = text;
  const auto fail = [&](const std::string& why) {
    return Fail(error, "unusable service address \"" + std::string(original) + "\": " + why);
  };
  const std::size_t sep = text.find("://");
  if (sep == std::string_view::npos) return fail("expected scheme://host[:port]");
  ServiceUrl url;
  url.scheme_ = Lower(text.substr(0, sep));
  if (url.scheme_ != "https" && url.scheme_ != "http") return fail("scheme must be https");
  text.remove_prefix(sep + 3);
  if (!text.empty() && text.back() == '/') text.remove_suffix(1);

  std::string_view host;
  std::string_view rest;
  if (!text.empty() && text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return fail("unclosed IPv6 address");
    // The brackets stay in the host, which keeps its colons apart from the port's: "[::1]:8080"
    // gives "[::1]" and ":8080".
    host = text.substr(0, close + 1);
    if (host.size() < 3 || !std::all_of(host.begin() + 1, host.end() - 1, IsIpv6Char)) {
      return fail("bad IPv6 address");
    }
    rest = text.substr(close + 1);
  } else {
    const std::size_t colon = text.find(':');
    host = text.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view{} : text.substr(colon);
    // The narrow character set also keeps out paths, queries and "user@" prefixes, since "/", "?"
    // and "@" are not in it.
    if (host.empty() || !std::all_of(host.begin(), host.end(), IsHostNameChar)) {
      return fail("only scheme, host and port are allowed");
    }
  }
  if (!rest.empty()) {
    if (rest.front() != ':') return fail("only scheme, host and port are allowed");
    rest.remove_prefix(1);
    // At most five digits reach stoi, so it cannot overflow; 0 and 65536 are both refused.
    if (!AllDigits(rest) || rest.size() > 5 || std::stoi(std::string(rest)) < 1 ||
        std::stoi(std::string(rest)) > 65535) {
      return fail("bad port");
    }
    url.port_ = std::string(rest);
  }
  url.host_ = Lower(host);
  // Must follow the lower-casing of the scheme, or "HTTP" would slip past this comparison.
  if (url.scheme_ == "http" && !isLoopbackHost(url.host_)) {
    return fail("plain http is allowed only for loopback hosts");
  }
  return url;
}

std::string ServiceUrl::withPath(std::string_view path) const {
  std::string out = scheme_ + "://" + host_;
  if (!port_.empty()) out += ":" + port_;
  out += path;
  return out;
}

}  // namespace http
