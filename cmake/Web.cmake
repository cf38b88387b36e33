# The browser build: the same game and engine sources, compiled by emscripten to WebAssembly with
# WebGL2, into a folder that any static file server can serve (index.html, the script, the .wasm
# and the packed content). Configured by scripts/web/build.sh with emcmake; the packages come from
# the desktop build's packer (TRILANE_WEB_CONTENT) and SDL2, SDL2_mixer and Bullet from a prefix of
# our own (TRILANE_WEB_DEPS, built by scripts/web/deps.sh from Debian's sources).
set(TRILANE_WEB_DEPS "" CACHE PATH "Prefix holding SDL2, SDL2_mixer and Bullet built for WebAssembly")
set(TRILANE_WEB_CONTENT "" CACHE PATH "StreamingAssets folder the desktop build packed")
set(TRILANE_WEB_HEADERS "" CACHE PATH "Folder of links to the header-only libraries")
foreach(var TRILANE_WEB_DEPS TRILANE_WEB_CONTENT TRILANE_WEB_HEADERS)
  if(NOT IS_DIRECTORY "${${var}}")
    message(FATAL_ERROR "${var} must name a folder (scripts/web/build.sh sets it)")
  endif()
endforeach()

option(TRILANE_CCACHE "Compile through ccache when it is installed" ON)
find_program(TRILANE_CCACHE_PROGRAM ccache)
if(TRILANE_CCACHE AND TRILANE_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_DEPEND=1 CCACHE_COMPILERTYPE=clang
      ${TRILANE_CCACHE_PROGRAM})
endif()

# Exceptions are caught (JSON parsing, the workers' guards), so they must be on in every unit.
add_compile_options(-Wall -Wextra -fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

set(SDL2_DIR ${TRILANE_WEB_DEPS}/lib/cmake/SDL2)
set(SDL2_mixer_DIR ${TRILANE_WEB_DEPS}/lib/cmake/SDL2_mixer)
find_package(SDL2 CONFIG REQUIRED NO_DEFAULT_PATH PATHS ${SDL2_DIR})
find_package(SDL2_mixer CONFIG REQUIRED NO_DEFAULT_PATH PATHS ${SDL2_mixer_DIR})
add_library(trilane_web_bullet INTERFACE)
target_include_directories(trilane_web_bullet INTERFACE ${TRILANE_WEB_DEPS}/include/bullet)
target_link_libraries(trilane_web_bullet INTERFACE
  ${TRILANE_WEB_DEPS}/lib/libBulletCollision.a ${TRILANE_WEB_DEPS}/lib/libLinearMath.a)

# ---- engine and game: the desktop's lists
file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS platform/*.cpp)
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX "platform/core/AllocHook\\.cpp$")
add_library(trilane_platform STATIC ${PLATFORM_SOURCES})
target_include_directories(trilane_platform PUBLIC ${CMAKE_SOURCE_DIR})
# Other people's headers are not held to our warning level.
target_include_directories(trilane_platform SYSTEM PUBLIC ${TRILANE_WEB_HEADERS})
target_include_directories(trilane_platform SYSTEM PRIVATE ${TRILANE_WEB_HEADERS}/stb ${TRILANE_WEB_HEADERS}/tweeny)
target_link_libraries(trilane_platform PUBLIC SDL2::SDL2-static PRIVATE SDL2_mixer::SDL2_mixer-static trilane_web_bullet)
target_compile_definitions(trilane_platform PRIVATE TRILANE_FONT_DIR="/fonts"
  TRILANE_DISPLAY_FONT="/fonts/Comfortaa-Bold.ttf")

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp scenes/*.cpp)
add_library(trilane_game STATIC ${GAME_SOURCES})
target_link_libraries(trilane_game PUBLIC trilane_platform)
set(TRILANE_LICENCE_URL "https://trilane.example.org/licence" CACHE STRING "Page of the game's licence")
set(TRILANE_PRIVACY_URL "https://trilane.example.org/privacy" CACHE STRING "Page of the game's privacy policy")
set_source_files_properties(scenes/TitleScene.cpp PROPERTIES COMPILE_DEFINITIONS
  "TRILANE_LICENCE_URL=\"${TRILANE_LICENCE_URL}\";TRILANE_PRIVACY_URL=\"${TRILANE_PRIVACY_URL}\"")
set(TRILANE_STORE_PAGE_PREFIX "https://store.example.org/apps/details?id=" CACHE STRING
  "Store page address up to the package name")
set_source_files_properties(game/services/CrossPromoItem.cpp PROPERTIES COMPILE_DEFINITIONS
  "TRILANE_STORE_PAGE_PREFIX=\"${TRILANE_STORE_PAGE_PREFIX}\"")

# ---- the page
set(TRILANE_SITE ${CMAKE_BINARY_DIR}/site)
file(GLOB APP_SOURCES CONFIGURE_DEPENDS app/*.cpp app/web/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX "app/WindowedBackend\\.cpp$")
add_executable(trilane ${APP_SOURCES})
target_link_libraries(trilane PRIVATE trilane_game)
set_target_properties(trilane PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TRILANE_SITE} SUFFIX ".js")
# emcc takes the library list from a file; written here because CMake would mangle the '$'.
file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.json "[\"$autoResumeAudioContext\",\"$dynCall\"]")
set(WEB_SHELL ${CMAKE_SOURCE_DIR}/web)
target_link_options(trilane PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=[FS,callMain]
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json
  --pre-js ${WEB_SHELL}/pre.js
  "SHELL:--preload-file ${TRILANE_WEB_CONTENT}@/StreamingAssets"
  "SHELL:--preload-file ${TRILANE_WEB_HEADERS}/fonts/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${TRILANE_WEB_HEADERS}/fonts/Comfortaa-Bold.ttf@/fonts/Comfortaa-Bold.ttf")
# The preloaded files are packed at link time: a changed package or config relinks.
file(GLOB_RECURSE WEB_CONTENT_FILES CONFIGURE_DEPENDS ${TRILANE_WEB_CONTENT}/*)
set_property(TARGET trilane APPEND PROPERTY LINK_DEPENDS ${WEB_SHELL}/pre.js ${WEB_CONTENT_FILES})
add_custom_command(TARGET trilane POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_SHELL}/index.html ${TRILANE_SITE}/index.html)
