#pragma once

#include <curl/curl.h>

#include <string>

namespace bf {

// The web library's functions that the HTTP client calls, loaded the first time a client is
// made: a run that never makes a real request (the headless runner, the window until a probe
// address is set) never maps the library and the dozen it needs.
struct CurlLibrary {
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_global_cleanup) globalCleanup = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_strerror) easyStrerror = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_multi_init) multiInit = nullptr;
  decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
  decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
  decltype(&curl_multi_perform) multiPerform = nullptr;
  decltype(&curl_multi_info_read) multiInfoRead = nullptr;
  decltype(&curl_multi_cleanup) multiCleanup = nullptr;

  // The library, loaded once for the process; null when it cannot be, with the reason in
  // `problem` (every call gives the same answer).
  static const CurlLibrary* Get(std::string& problem);
};

}  // namespace bf
