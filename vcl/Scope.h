// Scope guards: put state back however a block is left (the end of the block, a return or
// an exception), so that no path out of it can leave a flag set or an update open.
//
//   TRestore Aligning(FAligning, true);               // FAligning is true until the scope ends
//   TRestore Keep(FCurrent);                          // FCurrent gets its present value back
//   BeginUpdate();
//   TScopeExit End([this] { EndUpdate(); });          // EndUpdate runs when the scope ends
#pragma once

#include <exception>
#include <utility>

namespace vcl {

// Runs Fn when the scope ends. What Fn throws reaches the caller, except while the scope is
// being left by another exception: that one goes on, the first error being the one to report.
template <class F>
class TScopeExit {
 public:
  explicit TScopeExit(F Fn) : FFn(std::move(Fn)), FExceptions(std::uncaught_exceptions()) {}
  ~TScopeExit() noexcept(false) {
    if (std::uncaught_exceptions() == FExceptions) {
      FFn();
      return;
    }
    try {
      FFn();
    } catch (...) {
    }
  }
  TScopeExit(const TScopeExit&) = delete;
  TScopeExit& operator=(const TScopeExit&) = delete;

 private:
  F FFn;
  int FExceptions;
};

// Gives Variable its present value back when the scope ends; with Value, sets it meanwhile.
template <class T>
class TRestore {
 public:
  explicit TRestore(T& Variable) : FVariable(Variable), FOld(Variable) {}
  template <class U>
  TRestore(T& Variable, U&& Value)
      : FVariable(Variable), FOld(std::exchange(Variable, std::forward<U>(Value))) {}
  ~TRestore() { FVariable = std::move(FOld); }
  TRestore(const TRestore&) = delete;
  TRestore& operator=(const TRestore&) = delete;

 private:
  T& FVariable;
  T FOld;
};

}  // namespace vcl
