// The coroutine header of whichever standard library we build with: <coroutine>, or the
// experimental one that older libc++ (the web build's) still ships.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
