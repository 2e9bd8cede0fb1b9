#pragma once

#include <memory>

namespace bf {

// Anything a Ref can point at: scene objects and their components. The token dies with the
// object, which is how every Ref learns that its target is gone.
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  virtual ~Lifetime() = default;

 private:
  template <class T>
  friend class Ref;
  std::shared_ptr<char> token_;
};

// The non-owning reference used for every link from one object or behaviour to another and
// for every capture that outlives the current call. Reads as empty once the target is
// destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) token_ = static_cast<const Lifetime*>(target)->token_;
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return token_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { *this = Ref(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace bf

namespace bf {

// A callback that runs a member function while its object exists and does nothing after:
// the form every listener, tween callback and service callback takes.
template <class T, class... Args>
auto Bound(T* self, void (T::*method)(Args...)) {
  return [ref = Ref<T>(self), method](Args... args) {
    if (T* target = ref.Get()) (target->*method)(args...);
  };
}

}  // namespace bf
