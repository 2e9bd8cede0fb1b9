#include "platform/services/http_web_client.h"

#include <curl/curl.h>

#include <string>
#include <vector>

namespace bf {

namespace {
constexpr long kTimeoutMs = 5000;

// The probe only needs the status; the body is dropped as it arrives.
size_t DiscardBody(char* /*data*/, size_t size, size_t count, void* /*user*/) {
  return size * count;
}
}  // namespace

struct HttpWebClient::Transfers {
  struct Transfer {
    CURL* easy = nullptr;
    WebRequest request;
    char errorText[CURL_ERROR_SIZE] = {};
  };

  Transfers() : multi(curl_multi_init()) {}
  ~Transfers() {
    for (auto& t : active) {
      // A routine still waiting must not wait forever.
      t->request.Finish("The web client was closed");
      curl_multi_remove_handle(multi, t->easy);
      curl_easy_cleanup(t->easy);
    }
    curl_multi_cleanup(multi);
  }

  void Finish(Transfer& t, CURLcode result) {
    if (result != CURLE_OK) {
      t.request.Finish(t.errorText[0] ? t.errorText : curl_easy_strerror(result));
      return;
    }
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    t.request.Finish(status >= 400 ? "HTTP status " + std::to_string(status) : "");
  }

  CURLM* multi;
  std::vector<std::unique_ptr<Transfer>> active;
};

HttpWebClient::HttpWebClient() {
  // Reference-counted by the library, so every client may ask.
  curl_global_init(CURL_GLOBAL_DEFAULT);
  transfers_ = std::make_unique<Transfers>();
}

HttpWebClient::~HttpWebClient() {
  transfers_.reset();
  curl_global_cleanup();
}

WebRequest HttpWebClient::Get(std::string_view address) {
  auto transfer = std::make_unique<Transfers::Transfer>();
  WebRequest request = transfer->request;
  CURL* easy = curl_easy_init();
  if (!easy || !transfers_->multi) {
    if (easy) curl_easy_cleanup(easy);
    request.Finish("Cannot start a web request");
    return request;
  }
  std::string url(address);
  transfer->easy = easy;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, kTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kTimeoutMs);
  // Signals would reach the game's own thread; the library must not use them for timeouts.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // The loopback address never goes through a proxy, whatever the environment says.
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, DiscardBody);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  if (curl_multi_add_handle(transfers_->multi, easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    request.Finish("Cannot start a web request");
    return request;
  }
  transfers_->active.push_back(std::move(transfer));
  return request;
}

void HttpWebClient::Poll() {
  if (transfers_->active.empty()) return;
  int running = 0;
  curl_multi_perform(transfers_->multi, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(transfers_->multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    CURLcode result = message->data.result;
    auto& active = transfers_->active;
    for (size_t i = 0; i < active.size(); ++i) {
      if (active[i]->easy != easy) continue;
      transfers_->Finish(*active[i], result);
      curl_multi_remove_handle(transfers_->multi, easy);
      curl_easy_cleanup(easy);
      active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
}

}  // namespace bf
