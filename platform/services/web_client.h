#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/routine.h"

namespace bf {

// A GET in flight. A timed routine waits for it with `co_await request`; the error text is
// empty when the request succeeded.
class WebRequest : public AsyncOperation {
 public:
  WebRequest() : error_(std::make_shared<std::string>()) {}
  const std::string& ErrorText() const { return *error_; }
  // An empty `error` is a success. The text goes into the room the request already has.
  void Finish(std::string_view error) {
    error_->assign(error);
    Complete(error_->empty() ? 0 : 1);
  }
  // Not done and without an error, to be asked again.
  void Reset() {
    error_->clear();
    AsyncOperation::Reset();
  }

 private:
  std::shared_ptr<std::string> error_;
};

class WebClient {
 public:
  virtual ~WebClient() = default;
  // Any failure (no network, name lookup, connection, an HTTP error status) ends the request
  // with an error text.
  virtual WebRequest Get(std::string_view address) = 0;
};

}  // namespace bf
