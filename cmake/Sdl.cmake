# SDL2 for the desktop: our own build of Debian's SDL (tools/build_sdl.sh, run by tools/setup.sh), whose
# window and sound back ends are opened only when a window or audio device is, so that a headless run maps
# none of their libraries; else the system's, which links them all. Both are the same SDL version: the
# software renderer's pixels are the same either way. Defines VELMORA_SDL_TARGET.
#
# VELMORA_SDL_DIR: the folder tools/build_sdl.sh installed into; empty (the default) looks for the build of
# the installed libsdl2-dev in $VELMORA_SDL_CACHE or ~/.cache/velmora-sdl, OFF takes the system's SDL.
set(VELMORA_SDL_DIR "" CACHE STRING "SDL2 built by tools/build_sdl.sh (empty: found in its cache; OFF: the system's)")

set(velmora_sdl_dir "${VELMORA_SDL_DIR}")
if(velmora_sdl_dir STREQUAL "")
  execute_process(COMMAND dpkg-query -W -f=\${source:Version} libsdl2-dev
                  OUTPUT_VARIABLE velmora_sdl_version RESULT_VARIABLE velmora_sdl_status ERROR_QUIET)
  file(STRINGS ${CMAKE_SOURCE_DIR}/tools/build_sdl.sh velmora_sdl_recipe REGEX "^recipe=[0-9]+$")
  string(REPLACE "recipe=" "" velmora_sdl_recipe "${velmora_sdl_recipe}")
  if(DEFINED ENV{VELMORA_SDL_CACHE})
    set(velmora_sdl_cache "$ENV{VELMORA_SDL_CACHE}")
  else()
    set(velmora_sdl_cache "$ENV{HOME}/.cache/velmora-sdl")
  endif()
  if(velmora_sdl_status EQUAL 0 AND velmora_sdl_version)
    set(velmora_sdl_dir "${velmora_sdl_cache}/${velmora_sdl_version}-r${velmora_sdl_recipe}")
  endif()
endif()

if(velmora_sdl_dir AND EXISTS "${velmora_sdl_dir}/.complete")
  find_package(SDL2 CONFIG REQUIRED PATHS "${velmora_sdl_dir}/lib/cmake/SDL2" NO_DEFAULT_PATH)
  set(VELMORA_SDL_TARGET SDL2::SDL2)
  message(STATUS "SDL2: our build in ${velmora_sdl_dir} (window and sound back ends opened on demand)")
else()
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  set(VELMORA_SDL_TARGET PkgConfig::SDL2)
  if(VELMORA_SDL_DIR STREQUAL "OFF")
    message(STATUS "SDL2: the system's ${SDL2_VERSION} (VELMORA_SDL_DIR is OFF)")
  else()
    message(STATUS "SDL2: the system's ${SDL2_VERSION}, which links its window and sound libraries into every "
                   "run, headless too: ${velmora_sdl_dir} is not built (tools/setup.sh builds it)")
  endif()
endif()
