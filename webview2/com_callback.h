#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <utility>

// A WebView2 completion or event handler (an `Interface` whose one method is
// Invoke(Args...)) that calls a function. Made with a count of one, the maker's;
// the engine holds references of its own for as long as it may call.
template <typename Interface, typename... Args>
class ComCallback final : public Interface {
 public:
  ComCallback(const IID& iid, std::function<HRESULT(Args...)> function) : iid_(iid), function_(std::move(function)) {}
  ComCallback(const ComCallback&) = delete;
  ComCallback& operator=(const ComCallback&) = delete;

  HRESULT STDMETHODCALLTYPE Invoke(Args... args) override { return function_(args...); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!object) {
      return E_POINTER;
    }
    if (IsEqualIID(riid, iid_) || IsEqualIID(riid, IID_IUnknown)) {
      *object = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++count_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG count = --count_;
    if (count == 0) {
      delete this;
    }
    return count;
  }

 private:
  ~ComCallback() = default;

  const IID iid_;
  std::function<HRESULT(Args...)> function_;
  std::atomic<ULONG> count_{1};
};

template <typename T>
class ComRef;

// `object` (which may be none) through another of its interfaces, or an empty reference.
template <typename Other, typename From>
[[nodiscard]] ComRef<Other> Queried(From* object, const IID& iid);

// A COM reference, released with its owner.
template <typename T>
class ComRef {
 public:
  ComRef() = default;
  // Takes over a reference the caller holds.
  explicit ComRef(T* held) : object_(held) {}
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  ComRef(ComRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ComRef& operator=(ComRef&& other) noexcept {
    if (this != &other) {
      Reset();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  ~ComRef() { Reset(); }

  // Adds a reference of its own to `object`.
  static ComRef Share(T* object) {
    if (object) {
      object->AddRef();
    }
    return ComRef(object);
  }
  // The same object through another of its interfaces, or an empty reference.
  template <typename Other>
  [[nodiscard]] ComRef<Other> As(const IID& iid) const {
    return Queried<Other>(object_, iid);
  }

  void Reset() {
    if (object_) {
      std::exchange(object_, nullptr)->Release();
    }
  }
  [[nodiscard]] T* Get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // Where a call that hands back a reference puts it; the old one is released.
  T** Put() {
    Reset();
    return &object_;
  }

 private:
  T* object_ = nullptr;
};

template <typename Other, typename From>
ComRef<Other> Queried(From* object, const IID& iid) {
  void* other = nullptr;
  if (!object || FAILED(object->QueryInterface(iid, &other))) {
    return {};
  }
  return ComRef<Other>(static_cast<Other*>(other));
}

namespace com_callback {
// The arguments of an interface's Invoke.
template <typename Method>
struct Invoke;
template <typename Interface, typename... Args>
struct Invoke<HRESULT (STDMETHODCALLTYPE Interface::*)(Args...)> {
  using Callback = ComCallback<Interface, Args...>;
};
}  // namespace com_callback

// A handler of `Interface` calling `function` with Invoke's arguments, as the
// caller's reference: the engine takes its own when it is handed over.
template <typename Interface, typename Function>
ComRef<Interface> MakeCallback(const IID& iid, Function function) {
  using Callback = typename com_callback::Invoke<decltype(&Interface::Invoke)>::Callback;
  return ComRef<Interface>(new Callback(iid, std::move(function)));
}
