# The browser build (scripts/web configures it with emcmake): the libraries come static from the
# prefix scripts/web-libs fills, ngspice is linked in, and the page is src/web's.
if(NOT EMSCRIPTEN)
  return()
endif()

# Symmetric transfer between routines needs WebAssembly tail calls; the game's own exceptions
# (a damaged save's reader) use WebAssembly's native ones.
target_compile_options(project_options INTERFACE -mtail-call -fwasm-exceptions)
# clang 14 also turns ordinary calls into WebAssembly tail calls, and gets one kind wrong: a
# value passed on to the callee in memory (a Vec3 argument, say) is copied into the caller's
# stack frame, which the tail call frees before the callee reads it. A part placed on the board
# then landed wherever the callee's own frame had written. Only the calls the routines' symmetric
# transfer must make as tail calls stay tail calls; they pass nothing on the stack.
target_compile_options(project_options INTERFACE -fno-optimize-sibling-calls)
# clang 14 takes libc++ 13's Coroutines TS types with a warning that they go in clang 15 (by then
# libc++ has <coroutine>); EM_ASM's JavaScript names its arguments $0, $1...
target_compile_options(project_options INTERFACE -Wno-deprecated-experimental-coroutine
  -Wno-dollar-in-identifier-extension)
target_link_options(project_options INTERFACE -mtail-call -fwasm-exceptions)
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The companion libraries install their static targets under their own names; the front end
# links the plain ones.
find_package(SDL2 REQUIRED CONFIG)
foreach(lib SDL2_ttf SDL2_image SDL2_mixer)
  find_package(${lib} REQUIRED CONFIG)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()

find_library(VOLTWORK_NGSPICE_STATIC libngspice.a REQUIRED)
find_path(VOLTWORK_NGSPICE_INCLUDE ngspice/sharedspice.h REQUIRED)
add_library(voltwork_ngspice_static INTERFACE)
target_link_libraries(voltwork_ngspice_static INTERFACE ${VOLTWORK_NGSPICE_STATIC})
target_include_directories(voltwork_ngspice_static INTERFACE ${VOLTWORK_NGSPICE_INCLUDE})

# The font travels in the page's data file, at a path of the page's own file system.
set(VOLTWORK_WEB_FONT_SOURCE ${VOLTWORK_FONT_PATH})
set(VOLTWORK_FONT_PATH /fonts/DejaVuSans.ttf)
