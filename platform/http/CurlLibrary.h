#pragma once

#include <curl/curl.h>

namespace http {

// The libcurl calls the web requests make, from the library loaded on the first request.
// Linking libcurl would bring its TLS, Kerberos and LDAP stack (about 8 MB resident) into
// every process, while only the country lookup ever needs it.
struct CurlLibrary {
  decltype(&curl_global_init) global_init;
  decltype(&curl_url) url;
  decltype(&curl_url_set) url_set;
  decltype(&curl_url_get) url_get;
  decltype(&curl_url_cleanup) url_cleanup;
  decltype(&curl_free) free;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_multi_strerror) multi_strerror;
  decltype(&curl_multi_cleanup) multi_cleanup;

  // Loads and initialises the library once for the process (by its soname, as the dynamic
  // linker would); null when it cannot be loaded, and then every request fails.
  static const CurlLibrary* load();
};

}  // namespace http
