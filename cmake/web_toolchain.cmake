# The web build's toolchain: Debian's emscripten, and the libraries that
# scripts/web_deps built with it from Debian's source packages into one prefix
# (WF_WEB_DEPS, by default the cache's "current" link to it). Only that prefix
# and emscripten's own sysroot are searched; the machine's /usr never is.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(WF_WEB_DEPS "$ENV{HOME}/.cache/wumblefold/web-deps/current" CACHE PATH
    "Prefix of the web build's libraries (scripts/web_deps makes it)")
# try_compile projects read this file again and need the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WF_WEB_DEPS)

if(NOT EXISTS "${WF_WEB_DEPS}/lib/pkgconfig/sdl2.pc")
  message(FATAL_ERROR "web: no libraries for the page in ${WF_WEB_DEPS}; "
                      "run scripts/web_deps (scripts/web runs it)")
endif()

list(APPEND CMAKE_FIND_ROOT_PATH "${WF_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${WF_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${WF_WEB_DEPS}/lib/pkgconfig:${WF_WEB_DEPS}/share/pkgconfig:${EMSCRIPTEN_SYSROOT}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Debian's emscripten finds its JavaScript optimizer's parser (acorn) in
# /usr/share/nodejs at link time: each link gets it, whoever runs the build.
set(ENV{NODE_PATH} "/usr/share/nodejs")
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
