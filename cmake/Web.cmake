# The browser build, configured by tools/web.sh with emcmake. VELMORA_WEB_DEPS is the folder the script
# built the libraries into (static, with threads); nothing is looked up through pkg-config, nothing is
# opened at run time, and Emscripten's ports (which download) are never asked for.
if(NOT VELMORA_WEB_DEPS OR NOT EXISTS "${VELMORA_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "the browser build needs VELMORA_WEB_DEPS, the libraries tools/web.sh builds")
endif()
set(web_lib ${VELMORA_WEB_DEPS}/lib)
set(web_inc ${VELMORA_WEB_DEPS}/include)

function(velmora_web_import name file)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${web_lib}/${file}
                                           INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()

# The same target names as the desktop build's, so the libraries of the game link them alike.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${web_inc})
velmora_web_import(velmora_web_zlib libz.a ${web_inc})
velmora_web_import(PNG::PNG libpng16.a ${web_inc})
set_target_properties(PNG::PNG PROPERTIES INTERFACE_LINK_LIBRARIES velmora_web_zlib)
velmora_web_import(JPEG::JPEG libjpeg.a ${web_inc})
velmora_web_import(PkgConfig::ZSTD libzstd.a ${web_inc})
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
set_target_properties(Threads::Threads PROPERTIES INTERFACE_COMPILE_OPTIONS -pthread INTERFACE_LINK_OPTIONS -pthread)
velmora_web_import(velmora_web_freetype libfreetype.a ${web_inc}/freetype2)
set_target_properties(velmora_web_freetype PROPERTIES INTERFACE_LINK_LIBRARIES velmora_web_zlib)
# SDL2_mixer goes by its path: -lSDL2_mixer would quietly take Emscripten's port instead.
velmora_web_import(velmora_web_sdl libSDL2.a "${web_inc};${web_inc}/SDL2")
velmora_web_import(velmora_web_sdl_ttf libSDL2_ttf.a "${web_inc}/SDL2")
velmora_web_import(velmora_web_sdl_mixer libSDL2_mixer.a "${web_inc}/SDL2")
set_target_properties(velmora_web_sdl_ttf PROPERTIES INTERFACE_LINK_LIBRARIES "velmora_web_freetype;velmora_web_sdl")
set_target_properties(velmora_web_sdl_mixer PROPERTIES INTERFACE_LINK_LIBRARIES velmora_web_sdl)

set(VELMORA_BACKEND_LIBS velmora_web_sdl_mixer velmora_web_sdl_ttf velmora_web_sdl)
# The desktop's web client (curl) and library loader stay out; the web entry point is the executable's.
set(VELMORA_BACKEND_SKIP "/backends/curl/" "/backends/sdl/shared_library\\.cpp$")
set(VELMORA_MAIN_SOURCE ${CMAKE_SOURCE_DIR}/src/app/web/web_main.cpp)
# Where the page's packed files appear in the browser's file system.
set(VELMORA_DEFAULT_CONTENT_DIR /content)
# The engine catches what a step throws, so exceptions are compiled in (Emscripten leaves them out by
# default). clang 14 warns that the coroutine names of <experimental/coroutine> go away in LLVM 15; this
# toolchain has no others (platform/sequences/coroutine_compat.h).
add_compile_options(-pthread -fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-pthread -fexceptions)

# velmora.js, velmora.wasm and velmora.data (content and fonts); tools/web/finish.cjs adds the page.
file(WRITE ${CMAKE_BINARY_DIR}/web_library_funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

function(velmora_web_page target)
  set(out ${CMAKE_SOURCE_DIR}/build/web)
  # velmora.data holds what the first scene needs; the sprite packs and sounds of later scenes go into the
  # packages the page fetches once the game runs (tools/web/packages.py, run again by tools/web.sh).
  execute_process(COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/web/packages.py --excludes ${CMAKE_SOURCE_DIR}/content
                  OUTPUT_VARIABLE later RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "tools/web/packages.py could not split the content")
  endif()
  execute_process(COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/web/packages.py --stand-ins ${CMAKE_SOURCE_DIR}/content
                          ${CMAKE_BINARY_DIR}/web-stand-ins)
  execute_process(COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/web/packages.py --fonts ${CMAKE_BINARY_DIR}/web-fonts
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "tools/web/packages.py could not cut down the fonts (python3-fonttools)")
  endif()
  string(REPLACE "\n" ";" later "${later}")
  set(later_excludes)
  foreach(f ${later})
    list(APPEND later_excludes "SHELL:--exclude-file ${f}")
  endforeach()
  set(font_dir /usr/share/fonts/truetype/dejavu)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME velmora SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${out})
  target_link_options(${target} PRIVATE
    -sWASM=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=256MB -sMAXIMUM_MEMORY=2GB -sTOTAL_STACK=1MB
    -sPTHREAD_POOL_SIZE=8 -sFETCH=1 -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0 -sMODULARIZE=0
    -sENVIRONMENT=web,worker -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\",\"ccall\"]"
    # SDL's audio calls these from JavaScript; a file keeps their "$" away from the shell.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web_library_funcs.json
    # The page's JavaScript allocates and frees; Emscripten's socket calls (reached through getifaddrs)
    # need the byte-order helpers without saying so.
    "-sEXPORTED_FUNCTIONS=[\"_main\",\"_malloc\",\"_free\",\"_htons\",\"_ntohs\"]"
    # Each option once per file ("SHELL:" keeps CMake from folding the repeated option words together).
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/web-fonts/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/web-fonts/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf"
    "SHELL:--exclude-file */art/src/*" "SHELL:--exclude-file *README.md" ${later_excludes}
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/web-stand-ins/sounds@/content/sounds")
  # The page around the game, its version and compressed copies are tools/web/finish.cjs's (tools/web.sh).
  # A change of the packed files is a new velmora.data.
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${packed})
endfunction()
cmake_language(DEFER CALL velmora_web_page velmora)
