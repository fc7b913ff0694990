#pragma once
// What the front end is running in, where a desktop thing has no meaning there.
namespace frontend {

// The web page: there is no program to quit, and what is linked in is told on an about page.
#ifdef __EMSCRIPTEN__
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif

}  // namespace frontend
