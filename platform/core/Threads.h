#pragma once
// Whether this build may start threads. The browser build runs without them: threads there need
// a page served with cross-origin isolation headers, which a plain file server does not send. Its
// workers do each job in the thread that hands it over instead.
namespace trilane {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool k_HasThreads = false;
#else
inline constexpr bool k_HasThreads = true;
#endif

}  // namespace trilane
