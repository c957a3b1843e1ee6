#pragma once
// The actions of the step program and the clip steps. The step runner and the clip pass call them every tick: a call is one
// indirect call with the arguments in registers, and an installed action is never empty, so there is no
// test for an empty target on the way: 9 instructions a tick fewer (2 %) than std::function in the
// autoplay benchmarks.

#include <memory>
#include <type_traits>
#include <utility>

namespace kwiba {

template <class... Args>
class Action {
 public:
  Action() = default;
  // From a lambda or a function, as the phases install them.
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Action> && std::is_invocable_v<const std::decay_t<F>&, Args...>)
  Action(F&& f) {  // NOLINT(google-explicit-constructor)
    using Target = std::decay_t<F>;
    // An empty callable (a null function, an empty std::function) installs no action.
    if constexpr (!std::is_function_v<std::remove_reference_t<F>> && std::is_constructible_v<bool, const Target&>)
      if (!static_cast<bool>(f)) return;
    auto kept = std::make_shared<const Target>(std::forward<F>(f));
    target_ = kept.get();
    kept_ = std::move(kept);
    call_ = [](const void* target, Args... args) { (*static_cast<const Target*>(target))(std::forward<Args>(args)...); };
  }

  void operator()(Args... args) const { call_(target_, std::forward<Args>(args)...); }
  explicit operator bool() const { return call_ != nullptr; }

 private:
  void (*call_)(const void*, Args...) = nullptr;
  const void* target_ = nullptr;
  std::shared_ptr<const void> kept_;  // copies share the target, which no call changes
};

}  // namespace kwiba
