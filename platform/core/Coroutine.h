#pragma once
// The coroutine library types under one name, trilane::co. The browser build's standard library
// (libc++ 13) has them only in <experimental/coroutine>, which clang accepts for C++20 coroutines;
// everywhere else they are std's.
#if __has_include(<coroutine>)
#include <coroutine>
namespace trilane::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace trilane::co
#else
#include <experimental/coroutine>
namespace trilane::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace trilane::co
#endif
