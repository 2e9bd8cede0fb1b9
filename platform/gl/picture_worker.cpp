/*
 * Makes pictures on a background thread and hands them over by name. A name moves from waiting_ to
 * making_ to made_, all guarded by lock_, and Take removes it from whichever stage it has reached.
 * One condition variable wakes both Run and Take, hence notify_all. The making function runs
 * outside the lock, possibly on both threads at once, so it must allow that.
 */
#include "platform/gl/picture_worker.h"

#include <algorithm>

namespace bf {

namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif
}  // namespace

PictureWorker::PictureWorker(Making make) : make_(std::move(make)) {}

// A picture being made is finished before the join returns; names still queued are dropped.
PictureWorker::~PictureWorker() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void PictureWorker::Ask(const std::string& name) {
  if (!kThreads) return;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (made_.contains(name) || making_ == name ||
        std::find(waiting_.begin(), waiting_.end(), name) != waiting_.end())
      return;
    waiting_.push_back(name);
    // Started at the first picture asked for: a renderer that never asks has no thread.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  changed_.notify_all();
}

std::vector<Picture> PictureWorker::Take(const std::string& name) {
  std::unique_lock<std::mutex> hold(lock_);
  // Not begun: made here rather than after whatever is queued before it.
  auto queued = std::find(waiting_.begin(), waiting_.end(), name);
  if (queued != waiting_.end()) waiting_.erase(queued);
  // Waiting releases the lock, which Run needs to store the picture.
  changed_.wait(hold, [&] { return making_ != name; });
  auto made = made_.find(name);
  if (made != made_.end()) {
    std::vector<Picture> levels = std::move(made->second);
    made_.erase(made);
    return levels;
  }
  hold.unlock();
  return make_(name);
}

void PictureWorker::Run() {
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    changed_.wait(hold, [&] { return stopping_ || !waiting_.empty(); });
    if (stopping_) return;
    std::string name = std::move(waiting_.front());
    waiting_.pop_front();
    // Marked before the lock is released, so Ask and Take never find the name in no stage at all.
    making_ = name;
    hold.unlock();
    std::vector<Picture> levels = make_(name);
    hold.lock();
    made_.emplace(std::move(name), std::move(levels));
    making_.reset();
    changed_.notify_all();
  }
}

}  // namespace bf
