#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/gl/picture.h"

namespace bf {

// Makes named pictures on a thread of its own, ahead of their first draw: painting a picture
// and halving it into its mip levels takes a software renderer's frame or more, and a panel
// that opens should not wait for it. Where there are no threads (a page built without them)
// nothing is made ahead and every picture is made when it is taken.
class PictureWorker {
 public:
  // What a name's picture is made of: its levels, ready to upload.
  using Making = std::function<std::vector<Picture>(const std::string& name)>;

  explicit PictureWorker(Making make);
  ~PictureWorker();
  PictureWorker(const PictureWorker&) = delete;
  PictureWorker& operator=(const PictureWorker&) = delete;

  // Queues the name's picture to be made; a name already asked for is not made twice.
  void Ask(const std::string& name);
  // The levels of the name, made here and now unless the worker has made them or is making them
  // (then it waits for them). Each name asked for is handed out once.
  std::vector<Picture> Take(const std::string& name);

 private:
  void Run();

  Making make_;
  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<std::string> waiting_;
  std::optional<std::string> making_;
  std::map<std::string, std::vector<Picture>, std::less<>> made_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace bf
