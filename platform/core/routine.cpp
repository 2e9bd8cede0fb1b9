/*
 * Runs coroutines in step with the frame. Start runs a routine at once up to its first wait, the
 * awaiters record in its promise what it waits for, and ResumeDue resumes those whose wait is
 * over. Stopping only marks an entry; Compact destroys the coroutine and erases the entry once
 * running_ is back to zero, so a routine can stop itself or others while it runs.
 */
#include "platform/core/routine.h"

#include <new>

#include "platform/core/behaviour.h"
#include "platform/core/clock.h"
#include "platform/core/scene_object.h"

namespace bf {

namespace {

// Frames by size in steps of kFrameStep bytes up to kPooledFrame; larger ones are rare and
// go to the heap each time.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kPooledFrame = 4096;

struct FreeFrame {
  FreeFrame* next;
};

FreeFrame*& FreeFrames(std::size_t size) {
  static FreeFrame* lists[kPooledFrame / kFrameStep] = {};
  // Taking one off keeps exact multiples in the lower list: 64 bytes goes to list 0, 65 to list 1
  // and 4096 to list 63.
  return lists[(size - 1) / kFrameStep];
}

}  // namespace

void* RoutinePromise::operator new(std::size_t size) {
  if (size > kPooledFrame) return ::operator new(size);
  FreeFrame*& free = FreeFrames(size);
  // Rounded up to the full step because the block may later serve any size of its list: a frame of
  // 100 bytes takes 128.
  if (!free) return ::operator new((size + kFrameStep - 1) / kFrameStep * kFrameStep);
  FreeFrame* frame = free;
  free = frame->next;
  return frame;
}

void RoutinePromise::operator delete(void* frame, std::size_t size) noexcept {
  if (size > kPooledFrame) {
    ::operator delete(frame);
    return;
  }
  FreeFrame*& free = FreeFrames(size);
  // The link is written into the freed frame itself, so the list needs no memory of its own.
  free = new (frame) FreeFrame{free};
}

void WaitSeconds::await_suspend(std::coroutine_handle<RoutinePromise> handle) const {
  RoutinePromise& p = handle.promise();
  const Clock& clock = p.scheduler_->clock_;
  p.wait_ = RoutinePromise::Wait::Seconds;
  p.wakeTime_ = clock.Time() + seconds;
  p.suspendFrame_ = clock.FrameCount();
}

void NextFrame::await_suspend(std::coroutine_handle<RoutinePromise> handle) const {
  RoutinePromise& p = handle.promise();
  p.wait_ = RoutinePromise::Wait::Frame;
  p.suspendFrame_ = p.scheduler_->clock_.FrameCount();
}

void OperationAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> handle) const {
  RoutinePromise& p = handle.promise();
  p.wait_ = RoutinePromise::Wait::Operation;
  p.operation_ = operation;
  p.suspendFrame_ = p.scheduler_->clock_.FrameCount();
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    e.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  // From here the entry holds the coroutine, and Compact or the destructor destroys it.
  auto handle = std::exchange(routine.handle_, {});
  handle.promise().scheduler_ = this;
  uint64_t id = ++lastId_;
  entries_.push_back({id, handle, Ref<Behaviour>(owner), &owner, false});
  // A count rather than a flag: a routine may start another, and the inner Start must not compact
  // while an outer call is still using entries_.
  ++running_;
  handle.resume();
  --running_;
  if (handle.done()) {
    // entries_ may have grown while it ran; find it again by id.
    for (auto& e : entries_)
      if (e.id == id) e.stopped = true;
    if (running_ == 0) Compact();
    return RoutineHandle{};
  }
  return RoutineHandle{id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& e : entries_)
    if (e.id == handle.id) e.stopped = true;
  if (running_ == 0) Compact();
}

void RoutineScheduler::StopAllOf(const Behaviour& owner) {
  for (auto& e : entries_)
    if (e.ownerKey == &owner) e.stopped = true;
  if (running_ == 0) Compact();
}

void RoutineScheduler::StopAllOnObject(const SceneObject& object) {
  for (auto& e : entries_) {
    Behaviour* b = e.owner.Get();
    // An entry whose owner is gone is stopped as well, since its object can no longer be told.
    if (!b || &b->Object() == &object) e.stopped = true;
  }
  if (running_ == 0) Compact();
}

bool RoutineScheduler::IsDue(const RoutinePromise& p) const {
  // Holds for every kind of wait, so even WaitSeconds of zero lasts until the next frame.
  if (clock_.FrameCount() <= p.suspendFrame_) return false;
  switch (p.wait_) {
    case RoutinePromise::Wait::Seconds:
      return clock_.Time() + Clock::kEpsilon >= p.wakeTime_;
    case RoutinePromise::Wait::Frame:
      return true;
    case RoutinePromise::Wait::Operation:
      return p.operation_ && p.operation_->IsDone();
    case RoutinePromise::Wait::None:
      return true;
  }
  return true;
}

void RoutineScheduler::ResumeDue() {
  ++running_;
  // Routines started during this step are appended and have just run; IsDue keeps them
  // waiting until the next frame.
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].stopped) continue;
    Behaviour* owner = entries_[i].owner.Get();
    if (!owner || !owner->Object().ActiveInHierarchy()) {
      // An inactive object ends its routines for good; they don't go on when it is activated
      // again.
      entries_[i].stopped = true;
      continue;
    }
    // Copied, and the entry reached by index, because the resumed routine may start others and
    // make entries_ reallocate.
    auto handle = entries_[i].handle;
    if (!IsDue(handle.promise())) continue;
    handle.resume();
    if (handle.done()) entries_[i].stopped = true;
  }
  --running_;
  if (running_ == 0) Compact();
}

void RoutineScheduler::Compact() {
  std::erase_if(entries_, [&](const Entry& e) {
    if (!e.stopped) return false;
    // A copy: some standard libraries' handles cannot be destroyed through a const one.
    std::coroutine_handle<RoutinePromise> handle = e.handle;
    handle.destroy();
    return true;
  });
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (auto& e : entries_)
    if (!e.stopped) ++n;
  return n;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (auto& e : entries_)
    if (e.id == handle.id) return !e.stopped;
  return false;
}

}  // namespace bf
