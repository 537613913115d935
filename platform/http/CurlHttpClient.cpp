#include "platform/http/CurlHttpClient.h"

#include "platform/http/CurlLibrary.h"
#include "platform/http/CurlRequest.h"
#include "platform/http/ServiceUrl.h"

namespace http {

namespace {

// Scheme and host as libcurl itself will read them, so the check and the request agree.
bool Allowed(const CurlLibrary& curl, const std::string& url, std::string& why, bool& loopback) {
  CURLU* parsed = curl.url();
  if (parsed == nullptr) {
    why = "cannot start a web request";
    return false;
  }
  bool allowed = false;
  char* scheme = nullptr;
  char* host = nullptr;
  if (curl.url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl.url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl.url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
    const std::string s = scheme;
    loopback = ServiceUrl::isLoopbackHost(host);
    allowed = s == "https" || (s == "http" && loopback);
    why = allowed ? "" : "refused: only https, or http to a loopback host";
  } else {
    why = "malformed URL";
  }
  curl.free(scheme);
  curl.free(host);
  curl.url_cleanup(parsed);
  return allowed;
}

}  // namespace

CurlHttpClient::CurlHttpClient() = default;

std::unique_ptr<platform::HttpRequest> CurlHttpClient::get(const std::string& url,
                                                           const platform::HttpLimits& limits) {
  const CurlLibrary* curl = CurlLibrary::load();
  if (curl == nullptr) return CurlRequest::failed("cannot load libcurl");
  std::string why;
  bool loopback = false;
  if (!Allowed(*curl, url, why, loopback)) return CurlRequest::failed(why);
  // This machine is reached straight: a proxy from the environment would carry plain http off
  // it and answer in its place.
  return std::make_unique<CurlRequest>(*curl, url, limits, /*direct=*/loopback);
}

}  // namespace http
