// The page's HttpWebClient: the browser makes the GET (fetch), and only to the page's own
// origin, so a page can probe the connection to where it was served from and nothing else.
// The answers wait in a queue until Poll finishes their requests from the frame loop, as the
// desktop's transfers do.
#include <emscripten/emscripten.h>

#include <map>
#include <string>
#include <vector>

#include "platform/services/http_web_client.h"

namespace bf {

namespace {

// What the browser answered: 0 for a success, an HTTP status of 400 or more, or one of these.
constexpr int kNetworkError = -1;
constexpr int kTimedOut = -2;
constexpr int kOtherOrigin = -3;
constexpr int kNoBrowser = -4;

struct Answer {
  int id;
  int status;
};

std::vector<Answer>& Answers() {
  static std::vector<Answer> answers;
  return answers;
}

std::string ErrorFor(int status) {
  switch (status) {
    case 0:
      return {};
    case kNetworkError:
      return "The request failed (no connection)";
    case kTimedOut:
      return "The request timed out";
    case kOtherOrigin:
      return "Refused: the page asks only its own origin";
    case kNoBrowser:
      return "No browser to make web requests";
    default:
      return "HTTP status " + std::to_string(status);
  }
}

}  // namespace

}  // namespace bf

extern "C" EMSCRIPTEN_KEEPALIVE void bf_web_request_done(int id, int status) {
  bf::Answers().push_back({id, status});
}

// A request gives up after 5 s, as on the desktop; the body is not read.
// clang-format off
EM_JS(void, bf_web_get, (int id, const char* address), {
  const done = (status) => Module['_bf_web_request_done'](id, status);
  if (typeof fetch !== 'function' || typeof location === 'undefined') {
    done(-4);
    return;
  }
  let url;
  try {
    url = new URL(UTF8ToString(address), location.href);
  } catch (e) {
    done(-1);
    return;
  }
  if (url.origin !== location.origin) {
    done(-3);
    return;
  }
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), 5000);
  fetch(url.href, {cache: 'no-store', signal: abort.signal, credentials: 'same-origin'})
      .then((response) => done(response.status >= 400 ? response.status : 0))
      .catch(() => done(abort.signal.aborted ? -2 : -1))
      .finally(() => clearTimeout(timer));
});
// clang-format on

namespace bf {

struct HttpWebClient::Transfers {
  int nextId = 1;
  std::map<int, WebRequest> active;
};

HttpWebClient::HttpWebClient() : transfers_(std::make_unique<Transfers>()) {}

HttpWebClient::~HttpWebClient() {
  // A routine still waiting must not wait forever.
  for (auto& [id, request] : transfers_->active)
    request.Finish("The web client was closed");
}

WebRequest HttpWebClient::Get(std::string_view address) {
  WebRequest request;
  int id = transfers_->nextId++;
  transfers_->active.emplace(id, request);
  bf_web_get(id, std::string(address).c_str());
  return request;
}

void HttpWebClient::Poll() {
  std::vector<Answer>& answers = Answers();
  for (const Answer& answer : answers) {
    auto it = transfers_->active.find(answer.id);
    if (it == transfers_->active.end()) continue;
    it->second.Finish(ErrorFor(answer.status));
    transfers_->active.erase(it);
  }
  answers.clear();
}

}  // namespace bf
