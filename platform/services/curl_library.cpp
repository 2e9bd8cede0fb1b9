/*
 * Binds curl's functions at run time through dlopen and dlsym, into one table of pointers shared
 * by the whole process. The first Get opens the library and fills the table; later calls reuse
 * that outcome, good or bad.
 */
#include "platform/services/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace bf {

namespace {

// The soname the library's development package links against.
constexpr const char* kLibrary = "libcurl.so.4";

// F is deduced from the table's field, so the address is cast to the signature that curl's own
// header declares.
template <class F>
bool Find(void* library, const char* name, F& function, std::string& problem) {
  function = reinterpret_cast<F>(dlsym(library, name));
  if (!function && problem.empty()) problem = std::string(kLibrary) + " has no " + name;
  return function != nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& problem) {
  static std::once_flag once;
  static CurlLibrary library;
  static std::string loadProblem;
  static bool loaded = false;
  // Concurrent first callers wait here until the lambda is done, so none sees a half-filled table.
  // Its early return on failure also counts as done, so a failed load is not tried again.
  std::call_once(once, [] {
    // Kept for the rest of the process, as a linked library would be.
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      loadProblem = std::string("Cannot load the web library: ") + dlerror();
      return;
    }
    CurlLibrary& l = library;
    std::string& p = loadProblem;
    // The chain stops at the first missing function; `loaded` is then false and the partly filled
    // table is not handed out.
    loaded = Find(handle, "curl_global_init", l.globalInit, p) &&
             Find(handle, "curl_global_cleanup", l.globalCleanup, p) &&
             Find(handle, "curl_easy_init", l.easyInit, p) &&
             Find(handle, "curl_easy_setopt", l.easySetopt, p) &&
             Find(handle, "curl_easy_getinfo", l.easyGetinfo, p) &&
             Find(handle, "curl_easy_strerror", l.easyStrerror, p) &&
             Find(handle, "curl_easy_cleanup", l.easyCleanup, p) &&
             Find(handle, "curl_multi_init", l.multiInit, p) &&
             Find(handle, "curl_multi_add_handle", l.multiAddHandle, p) &&
             Find(handle, "curl_multi_remove_handle", l.multiRemoveHandle, p) &&
             Find(handle, "curl_multi_perform", l.multiPerform, p) &&
             Find(handle, "curl_multi_info_read", l.multiInfoRead, p) &&
             Find(handle, "curl_multi_cleanup", l.multiCleanup, p);
  });
  if (!loaded) {
    problem = loadProblem;
    return nullptr;
  }
  return &library;
}

}  // namespace bf
