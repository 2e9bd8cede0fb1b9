#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/core/ref.h"

namespace bf {

class Behaviour;
class Clock;
class RoutineScheduler;
class SceneObject;

// The shared state of something a routine can wait for (a service request, say). The service
// completes it; the waiting routine resumes at the next routine step after that.
class AsyncOperation {
 public:
  AsyncOperation() : state_(std::make_shared<State>()) {}
  bool IsDone() const { return state_->done; }
  int Error() const { return state_->error; }
  void Complete(int error = 0) {
    state_->done = true;
    state_->error = error;
  }
  // Not done again, for a service that asks anew with the same shared state.
  void Reset() {
    state_->done = false;
    state_->error = 0;
  }
  // Whether a copy of this operation is held anywhere else (a routine still waits on it or
  // reads its result).
  bool IsShared() const { return state_.use_count() > 1; }

 private:
  struct State {
    bool done = false;
    int error = 0;
  };
  std::shared_ptr<State> state_;
};

class RoutinePromise;

// A timed routine: a coroutine started on a behaviour that waits with
// `co_await WaitSeconds(t)`, `co_await NextFrame()` or `co_await operation`.
class [[nodiscard]] Routine {
 public:
  using promise_type = RoutinePromise;
  explicit Routine(std::coroutine_handle<RoutinePromise> handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

 private:
  friend class RoutineScheduler;
  std::coroutine_handle<RoutinePromise> handle_;
};

class RoutinePromise {
 public:
  enum class Wait { None, Seconds, Frame, Operation };

  Routine get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
  }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { std::terminate(); }

  // A routine's frame comes from blocks kept for frames of its size: game code starts routines
  // all the time (every contestant at every change of light), and a steady game allocates
  // nothing for them once it has run a while.
  static void* operator new(std::size_t size);
  static void operator delete(void* frame, std::size_t size) noexcept;

 private:
  friend class RoutineScheduler;
  friend struct WaitSeconds;
  friend struct NextFrame;
  friend struct OperationAwaiter;
  RoutineScheduler* scheduler_ = nullptr;
  Wait wait_ = Wait::None;
  double wakeTime_ = 0;
  int64_t suspendFrame_ = 0;
  // What it waits for, while it waits for an operation.
  std::optional<AsyncOperation> operation_;
};

// Waits this many seconds of scaled game time; 0 lasts until the next frame.
struct WaitSeconds {
  // Spelled out: clang before 16 has no aggregate initialisation from parentheses.
  constexpr explicit WaitSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> handle) const;
  void await_resume() const noexcept {}
};

// Waits until the next frame, whatever the time scale.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> handle) const;
  void await_resume() const noexcept {}
};

struct OperationAwaiter {
  AsyncOperation operation;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> handle) const;
  void await_resume() const noexcept {}
};
inline OperationAwaiter operator co_await(AsyncOperation operation) {
  return OperationAwaiter{std::move(operation)};
}

// Names a started routine so it can be stopped.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// Runs the timed routines of all behaviours. Routines are resumed once per frame, in the order
// they were started, when what they wait for is due. A routine ends with its behaviour's object
// (destroyed or deactivated) or when stopped through its handle.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait.
  RoutineHandle Start(Behaviour& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOf(const Behaviour& owner);
  void StopAllOnObject(const SceneObject& object);
  void ResumeDue();
  size_t Count() const;
  bool IsRunning(RoutineHandle handle) const;

 private:
  friend struct WaitSeconds;
  friend struct NextFrame;
  friend struct OperationAwaiter;
  struct Entry {
    uint64_t id;
    std::coroutine_handle<RoutinePromise> handle;
    Ref<Behaviour> owner;
    const Behaviour* ownerKey;
    bool stopped;
  };
  bool IsDue(const RoutinePromise& promise) const;
  void Compact();

  const Clock& clock_;
  std::vector<Entry> entries_;
  uint64_t lastId_ = 0;
  int running_ = 0;
};

}  // namespace bf
