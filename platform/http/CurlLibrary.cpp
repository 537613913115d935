/*
 * Fills a table of libcurl function pointers at run time with dlopen and dlsym, so the program
 * starts without libcurl being present. load() hands out one process-wide table, built by open()
 * on the first call. A missing library, a missing symbol or a failed global set-up all end the
 * same way, as a null pointer.
 */
#include "platform/http/CurlLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace http {

namespace {

constexpr const char* kSoname = "libcurl.so.4";

// Function is deduced from the table's field, so the cast takes its signature from the curl
// headers and the name string must match that field.
template <typename Function>
bool resolve(void* library, const char* name, Function& out) {
  out = reinterpret_cast<Function>(::dlsym(library, name));
  return out != nullptr;
}

// The library stays loaded for the life of the process: libcurl has no safe way back.
std::optional<CurlLibrary> open() {
  void* library = ::dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return std::nullopt;
  CurlLibrary curl{};
  // The chain stops at the first missing symbol, leaving the later fields null; such a half-filled
  // table is never returned.
  const bool resolved = resolve(library, "curl_global_init", curl.global_init) &&
                        resolve(library, "curl_url", curl.url) &&
                        resolve(library, "curl_url_set", curl.url_set) &&
                        resolve(library, "curl_url_get", curl.url_get) &&
                        resolve(library, "curl_url_cleanup", curl.url_cleanup) &&
                        resolve(library, "curl_free", curl.free) &&
                        resolve(library, "curl_easy_init", curl.easy_init) &&
                        resolve(library, "curl_easy_setopt", curl.easy_setopt) &&
                        resolve(library, "curl_easy_getinfo", curl.easy_getinfo) &&
                        resolve(library, "curl_easy_cleanup", curl.easy_cleanup) &&
                        resolve(library, "curl_easy_strerror", curl.easy_strerror) &&
                        resolve(library, "curl_multi_init", curl.multi_init) &&
                        resolve(library, "curl_multi_add_handle", curl.multi_add_handle) &&
                        resolve(library, "curl_multi_remove_handle", curl.multi_remove_handle) &&
                        resolve(library, "curl_multi_perform", curl.multi_perform) &&
                        resolve(library, "curl_multi_info_read", curl.multi_info_read) &&
                        resolve(library, "curl_multi_strerror", curl.multi_strerror) &&
                        resolve(library, "curl_multi_cleanup", curl.multi_cleanup);
  // global_init is itself one of the resolved pointers, so it may be called only after the whole
  // chain succeeded.
  if (!resolved || curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return std::nullopt;
  return curl;
}

}  // namespace

const CurlLibrary* CurlLibrary::load() {
  // libcurl's one-time set-up is not thread-safe; a function's static runs it exactly once.
  static const std::optional<CurlLibrary> library = open();
  // A failed load is remembered too: later calls return null without trying again.
  return library ? &*library : nullptr;
}

}  // namespace http
