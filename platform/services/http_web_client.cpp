/*
 * Runs HTTP GETs on curl's multi interface without a thread of its own. Get sets up an easy
 * handle, adds it to the multi handle and returns at once. Poll moves the transfers on, matches
 * finished ones by easy handle and ends their requests, with an empty text for success. The
 * `active` list owns a transfer from Get until Poll or the destructor ends it.
 */
#include "platform/services/http_web_client.h"

#include "platform/services/curl_library.h"

#include <string>
#include <vector>

namespace bf {

namespace {
constexpr long kTimeoutMs = 5000;

// The probe only needs the status; the body is dropped as it arrives.
size_t DiscardBody(char* /*data*/, size_t size, size_t count, void* /*user*/) {
  // Any other count would make curl abort the transfer with a write error.
  return size * count;
}
}  // namespace

// Transfers are held by pointer because curl keeps the address of `errorText`: when the vector
// grows or erases, the buffers stay where they are.
struct HttpWebClient::Transfers {
  struct Transfer {
    CURL* easy = nullptr;
    WebRequest request;
    char errorText[CURL_ERROR_SIZE] = {};
  };

  explicit Transfers(const CurlLibrary& library) : curl(library), multi(curl.multiInit()) {}
  ~Transfers() {
    for (auto& t : active) {
      // A routine still waiting must not wait forever.
      t->request.Finish("The web client was closed");
      curl.multiRemoveHandle(multi, t->easy);
      curl.easyCleanup(t->easy);
    }
    curl.multiCleanup(multi);
  }

  void Finish(Transfer& t, CURLcode result) {
    if (result != CURLE_OK) {
      // Curl's detailed message is preferred; the buffer stays empty when curl has none, and the
      // general text for the code is used.
      t.request.Finish(t.errorText[0] ? t.errorText : curl.easyStrerror(result));
      return;
    }
    long status = 0;
    curl.easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    // 404 gives "HTTP status 404" and 204 an empty text. Redirects are not followed, so a 302 also
    // counts as success.
    t.request.Finish(status >= 400 ? "HTTP status " + std::to_string(status) : "");
  }

  const CurlLibrary& curl;
  CURLM* multi;
  std::vector<std::unique_ptr<Transfer>> active;
};

HttpWebClient::HttpWebClient() {
  const CurlLibrary* curl = CurlLibrary::Get(problem_);
  if (!curl) return;
  // Reference-counted by the library, so every client may ask.
  curl->globalInit(CURL_GLOBAL_DEFAULT);
  transfers_ = std::make_unique<Transfers>(*curl);
}

HttpWebClient::~HttpWebClient() {
  if (!transfers_) return;
  // This refers to the process-wide table, so it outlives the reset. The handles must be gone
  // before the global cleanup.
  const CurlLibrary& curl = transfers_->curl;
  transfers_.reset();
  curl.globalCleanup();
}

WebRequest HttpWebClient::Get(std::string_view address) {
  auto transfer = std::make_unique<Transfers::Transfer>();
  WebRequest request = transfer->request;
  if (!transfers_) {
    request.Finish(problem_);
    return request;
  }
  const CurlLibrary& curl = transfers_->curl;
  CURL* easy = curl.easyInit();
  if (!easy || !transfers_->multi) {
    if (easy) curl.easyCleanup(easy);
    request.Finish("Cannot start a web request");
    return request;
  }
  // Curl needs a terminated string, which a view does not promise. It copies the URL, so `url` may
  // end with this call.
  std::string url(address);
  transfer->easy = easy;
  curl.easySetopt(easy, CURLOPT_URL, url.c_str());
  curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, kTimeoutMs);
  curl.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kTimeoutMs);
  // Signals would reach the game's own thread; the library must not use them for timeouts.
  curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
  // The loopback address never goes through a proxy, whatever the environment says.
  curl.easySetopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost");
  curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, DiscardBody);
  curl.easySetopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  if (curl.multiAddHandle(transfers_->multi, easy) != CURLM_OK) {
    curl.easyCleanup(easy);
    request.Finish("Cannot start a web request");
    return request;
  }
  transfers_->active.push_back(std::move(transfer));
  return request;
}

void HttpWebClient::Poll() {
  if (!transfers_ || transfers_->active.empty()) return;
  const CurlLibrary& curl = transfers_->curl;
  int running = 0;
  curl.multiPerform(transfers_->multi, &running);
  int queued = 0;
  while (CURLMsg* message = curl.multiInfoRead(transfers_->multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // Both values are copied out first, because removing the handle invalidates the message.
    CURL* easy = message->easy_handle;
    CURLcode result = message->data.result;
    auto& active = transfers_->active;
    for (size_t i = 0; i < active.size(); ++i) {
      if (active[i]->easy != easy) continue;
      transfers_->Finish(*active[i], result);
      curl.multiRemoveHandle(transfers_->multi, easy);
      curl.easyCleanup(easy);
      active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
}

}  // namespace bf
