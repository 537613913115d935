#include "platform/http/CurlHttpClient.h"

#include <curl/curl.h>

#include "platform/http/CurlRequest.h"
#include "platform/http/ServiceUrl.h"

namespace http {

namespace {

// Scheme and host as libcurl itself will read them, so the check and the request agree.
bool Allowed(const std::string& url, std::string& why) {
  CURLU* parsed = curl_url();
  if (parsed == nullptr) {
    why = "cannot start a web request";
    return false;
  }
  bool allowed = false;
  char* scheme = nullptr;
  char* host = nullptr;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
    const std::string s = scheme;
    allowed = s == "https" || (s == "http" && ServiceUrl::isLoopbackHost(host));
    why = allowed ? "" : "refused: only https, or http to a loopback host";
  } else {
    why = "malformed URL";
  }
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(parsed);
  return allowed;
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
  // libcurl's one-time set-up; not thread-safe, so done once before any request.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialised;
}

std::unique_ptr<platform::HttpRequest> CurlHttpClient::get(const std::string& url,
                                                           const platform::HttpLimits& limits) {
  std::string why;
  if (!Allowed(url, why)) return CurlRequest::failed(why);
  return std::make_unique<CurlRequest>(url, limits);
}

}  // namespace http
