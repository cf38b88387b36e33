# Build-time measures that leave what is compiled and checked as it is.
#
# Precompiled headers were measured and left out: g++ spends most of each unit's time in
# optimisation and code generation, not parsing, and loading a 130 MB precompiled header costs
# more than a second per unit, so the builds got no faster.

# The cache lives outside the checkout (ccache's own default, ~/.cache/ccache), so a clean
# checkout on the same machine starts warm. Paths are taken relative to the source folder, and
# the debug information names the folder relative to it too (the compile folder is otherwise part
# of every -g unit's key), so a checkout elsewhere hits as well: a fresh clone's `make web` packs
# its content with a packer built from the cache. Depend mode takes the included files from the
# compiler's own dependency output instead of running the preprocessor a second time, so a miss
# (every unit on a fresh machine) costs next to nothing.
option(TRILANE_CCACHE "Compile through ccache when it is installed" ON)
find_program(TRILANE_CCACHE_PROGRAM ccache)
if(TRILANE_CCACHE AND TRILANE_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(TRILANE_CCACHE_ENV CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_DEPEND=1)
  # emcc is a script whose name ccache does not know as a compiler.
  if(EMSCRIPTEN)
    list(APPEND TRILANE_CCACHE_ENV CCACHE_COMPILERTYPE=clang)
  endif()
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env ${TRILANE_CCACHE_ENV} ${TRILANE_CCACHE_PROGRAM})
  add_compile_options(-fdebug-prefix-map=${CMAKE_SOURCE_DIR}=.)
endif()

# lld links the programs with their debug information faster than ld.bfd (emcc always uses it).
if(NOT EMSCRIPTEN)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld TRILANE_HAVE_LLD)
  if(TRILANE_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
