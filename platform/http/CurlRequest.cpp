/*
 * Runs one GET as a small state machine: the constructor configures an easy handle and attaches it
 * to its own multi handle, and repeated poll() calls move it on until done_ is set. Body bytes
 * arrive through onBody() during a poll, and finish() turns the transfer's outcome into the
 * result. Success and failure both release the handles at once, so a finished request holds only
 * its result.
 */
#include "platform/http/CurlRequest.h"

#include <utility>

namespace http {

CurlRequest::CurlRequest(const CurlLibrary& curl, const std::string& url,
                         const platform::HttpLimits& limits, bool direct)
    : curl_(&curl), maxBodyBytes_(limits.maxBodyBytes) {
  easy_ = curl.easy_init();
  multi_ = curl.multi_init();
  // Either handle may exist without the other here; fail() goes through release(), which checks
  // each one.
  if (easy_ == nullptr || multi_ == nullptr) {
    fail("cannot start a web request");
    return;
  }
  // The loaded libcurl may be another release than the headers: a request whose limits or
  // checks it refuses is not made at all.
  bool set = true;
  // Remembers any refusal while the remaining options are still tried; the single check before the
  // handle is added then covers them all.
  const auto require = [&set](CURLcode code) { set = set && code == CURLE_OK; };
  require(curl.easy_setopt(easy_, CURLOPT_URL, url.c_str()));
  require(curl.easy_setopt(easy_, CURLOPT_HTTPGET, 1L));
  if (direct) require(curl.easy_setopt(easy_, CURLOPT_PROXY, ""));  // "": no proxy at all
#if LIBCURL_VERSION_NUM >= 0x075500
  require(curl.easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https"));
#else
  require(curl.easy_setopt(easy_, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  // A redirect could lead anywhere; a 3xx ends as a failed request.
  require(curl.easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L));
  require(curl.easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L));
  require(curl.easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L));
  require(curl.easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS,
                           static_cast<long>(limits.connectTimeout.count())));
  require(
      curl.easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count())));
  // This limit works when the size is announced in advance; onBody() counts the bytes that really
  // arrive and covers replies of unknown length.
  require(
      curl.easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes_)));
  // Keeps libcurl from using signals for its timeouts, which would be unsafe in a program with
  // several threads.
  require(curl.easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L));
  require(curl.easy_setopt(easy_, CURLOPT_USERAGENT, "gunsim"));
  require(curl.easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlRequest::onBody));
  // libcurl keeps this raw pointer, so the object must stay at its address while the transfer
  // lives.
  require(curl.easy_setopt(easy_, CURLOPT_WRITEDATA, this));
  if (!set || curl.multi_add_handle(multi_, easy_) != CURLM_OK) {
    fail("cannot start a web request");
  }
}

std::unique_ptr<CurlRequest> CurlRequest::failed(std::string error) {
  std::unique_ptr<CurlRequest> request(new CurlRequest());
  request->fail(std::move(error));
  return request;
}

CurlRequest::~CurlRequest() {
  release();
}

// The easy handle must leave the multi handle before either is cleaned up. Nulling both makes a
// second call harmless, and a request made by failed() never reaches curl_, which is null there.
void CurlRequest::release() {
  if (multi_ != nullptr && easy_ != nullptr) curl_->multi_remove_handle(multi_, easy_);
  if (easy_ != nullptr) curl_->easy_cleanup(easy_);
  if (multi_ != nullptr) curl_->multi_cleanup(multi_);
  easy_ = nullptr;
  multi_ = nullptr;
}

std::size_t CurlRequest::onBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto* request = static_cast<CurlRequest*>(self);
  const std::size_t bytes = size * count;
  // With a limit of 1000 and 900 bytes held, a block of 100 fits exactly, while one of 101 ends
  // the transfer. The flag lets finish() report the size instead of curl's write error.
  if (request->result_.body.size() + bytes > request->maxBodyBytes_) {
    request->bodyTooLarge_ = true;
    return 0;  // aborts the transfer
  }
  request->result_.body.append(data, bytes);
  return bytes;
}

// Once done, the handles are gone, so further calls must return before touching them.
bool CurlRequest::poll() {
  if (done_) return true;
  int running = 0;
  const CURLMcode code = curl_->multi_perform(multi_, &running);
  if (code != CURLM_OK) {
    fail(curl_->multi_strerror(code));
    return true;
  }
  int queued = 0;
  while (CURLMsg* message = curl_->multi_info_read(multi_, &queued)) {
    if (message->msg == CURLMSG_DONE) {
      finish(message->data.result);
      // finish() has released the multi handle that owns this message, so neither may be used
      // again.
      break;
    }
  }
  return done_;
}

void CurlRequest::finish(CURLcode code) {
  if (bodyTooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
    fail("reply larger than " + std::to_string(maxBodyBytes_) + " bytes");
    return;
  }
  if (code != CURLE_OK) {
    // The short text only: curl's detailed message carries timings, which vary run to run.
    fail(curl_->easy_strerror(code));
    return;
  }
  long status = 0;
  curl_->easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) {
    fail("HTTP status " + std::to_string(status));
    // fail() leaves the status alone, so a caller can still read, say, 404 beside the error text.
    result_.status = status;
    return;
  }
  result_.status = status;
  result_.ok = true;
  done_ = true;
  release();
}

void CurlRequest::fail(std::string error) {
  result_.ok = false;
  result_.body.clear();
  result_.error = std::move(error);
  done_ = true;
  release();
}

}  // namespace http
