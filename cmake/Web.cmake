# What the browser build does differently; CMakeLists.txt declares the layers for both builds.
# The page is compiled by emscripten to WebAssembly with WebGL2, into a folder that any static file
# server can serve (index.html, the script, the .wasm and the packed content). Configured by
# scripts/web/build.sh with emcmake; the packages come from the desktop build's packer
# (TRILANE_WEB_CONTENT) and SDL2, SDL2_mixer and Bullet from a prefix of our own
# (TRILANE_WEB_DEPS, built by scripts/web/deps.sh from Debian's sources).
set(TRILANE_WEB_DEPS "" CACHE PATH "Prefix holding SDL2, SDL2_mixer and Bullet built for WebAssembly")
set(TRILANE_WEB_CONTENT "" CACHE PATH "StreamingAssets folder the desktop build packed")
set(TRILANE_WEB_HEADERS "" CACHE PATH "Folder of links to the header-only libraries")
foreach(var TRILANE_WEB_DEPS TRILANE_WEB_CONTENT TRILANE_WEB_HEADERS)
  if(NOT IS_DIRECTORY "${${var}}")
    message(FATAL_ERROR "${var} must name a folder (scripts/web/build.sh sets it)")
  endif()
endforeach()

# Exceptions are caught (JSON parsing, the workers' guards), so they must be on in every unit.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# ---- the libraries, under the names the desktop's packages give them. SDL2's config names
# SDL2::SDL2 itself; emscripten ships SDL2 files of its own, which point at a download.
set(SDL2_DIR ${TRILANE_WEB_DEPS}/lib/cmake/SDL2)
set(SDL2_mixer_DIR ${TRILANE_WEB_DEPS}/lib/cmake/SDL2_mixer)
find_package(SDL2 CONFIG REQUIRED NO_DEFAULT_PATH PATHS ${SDL2_DIR})
find_package(SDL2_mixer CONFIG REQUIRED NO_DEFAULT_PATH PATHS ${SDL2_mixer_DIR})
add_library(SDL2_mixer::SDL2_mixer ALIAS SDL2_mixer::SDL2_mixer-static)
foreach(lib BulletCollision LinearMath)
  add_library(${lib} STATIC IMPORTED)
  set_target_properties(${lib} PROPERTIES IMPORTED_LOCATION ${TRILANE_WEB_DEPS}/lib/lib${lib}.a
    INTERFACE_INCLUDE_DIRECTORIES ${TRILANE_WEB_DEPS}/include/bullet)
endforeach()
# The header-only libraries (GLM, nlohmann-json, CLI11, stb, tweeny) through the folder of links,
# never the host's /usr/include. An imported target's folders are system headers, so other
# people's headers are not held to our warning level; the desktop's folder variables stay empty.
add_library(trilane_web_headers INTERFACE IMPORTED)
set_target_properties(trilane_web_headers PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
  "${TRILANE_WEB_HEADERS};${TRILANE_WEB_HEADERS}/stb;${TRILANE_WEB_HEADERS}/tweeny")
add_library(nlohmann_json::nlohmann_json ALIAS trilane_web_headers)
add_library(CLI11::CLI11 ALIAS trilane_web_headers)
# WebGL2 and the browser's event loop come with emscripten; no GL loader, no worker threads.
set(TRILANE_PLATFORM_SYSTEM_LIBS "")
# The fonts are preloaded into the page's file system (see trilane_web_page).
set(TRILANE_FONT_DIR "/fonts")
set(TRILANE_DISPLAY_FONT "/fonts/Comfortaa-Bold.ttf")
file(GLOB TRILANE_APP_BACKEND_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.cpp)

# Turns the program into the page: its script beside index.html in build/web/site, with the
# content, the config and the fonts preloaded.
function(trilane_web_page target)
  set(site ${CMAKE_BINARY_DIR}/site)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX ".js")
  # emcc takes the library list from a file; written here because CMake would mangle the '$'.
  file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.json "[\"$autoResumeAudioContext\",\"$dynCall\"]")
  set(shell ${CMAKE_SOURCE_DIR}/web)
  target_link_options(${target} PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=[FS,callMain]
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json
    --pre-js ${shell}/pre.js
    "SHELL:--preload-file ${TRILANE_WEB_CONTENT}@/StreamingAssets"
    "SHELL:--preload-file ${TRILANE_WEB_HEADERS}/fonts/DejaVuSans.ttf@${TRILANE_FONT_DIR}/DejaVuSans.ttf"
    "SHELL:--preload-file ${TRILANE_WEB_HEADERS}/fonts/Comfortaa-Bold.ttf@${TRILANE_DISPLAY_FONT}")
  # The preloaded files are packed at link time: a changed package or config relinks.
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${TRILANE_WEB_CONTENT}/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${shell}/pre.js ${content_files})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${shell}/index.html ${site}/index.html)
endfunction()
