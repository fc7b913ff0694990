#pragma once
// The coroutine library types under one name: C++20's <coroutine> where the standard library
// has it, the Coroutines TS's <experimental/coroutine> where it does not yet (libc++ 13, which
// the browser build compiles with); clang takes either.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
