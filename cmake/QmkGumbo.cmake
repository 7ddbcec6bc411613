# The HTML parser (gumbo) as the target qmk_gumbo.
#
# When its source is at hand (scripts/gumbo-source unpacks it; QMK_GUMBO_SOURCE_DIR names another
# folder), it is compiled here as one translation unit at -O3: the tokenizer's per-character calls
# (UTF-8 reading, buffer appends) are then inlined across its files, which parses a large page
# about a third faster than the system's shared library, whose exported functions cannot be
# inlined. Without the source the system's library is used.
set(_qmk_gumbo_cache "$ENV{XDG_CACHE_HOME}")
if(NOT _qmk_gumbo_cache)
  set(_qmk_gumbo_cache "$ENV{HOME}/.cache")
endif()
set(QMK_GUMBO_SOURCE_DIR "${_qmk_gumbo_cache}/quillmark/gumbo/gumbo-parser-0.13.0+dfsg"
    CACHE PATH "Unpacked gumbo-parser source compiled into the build (empty: the system's library)")

if(NOT CMAKE_CROSSCOMPILING AND QMK_GUMBO_SOURCE_DIR AND EXISTS "${QMK_GUMBO_SOURCE_DIR}/src/gumbo.h")
  file(GLOB _qmk_gumbo_sources CONFIGURE_DEPENDS "${QMK_GUMBO_SOURCE_DIR}/src/*.c")
  list(SORT _qmk_gumbo_sources)
  set(_qmk_gumbo_unity "")
  foreach(src ${_qmk_gumbo_sources})
    string(APPEND _qmk_gumbo_unity "#include \"${src}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/gumbo/gumbo_all.c CONTENT "${_qmk_gumbo_unity}")
  add_library(qmk_gumbo STATIC ${CMAKE_BINARY_DIR}/gumbo/gumbo_all.c)
  set_target_properties(qmk_gumbo PROPERTIES C_STANDARD 99 C_EXTENSIONS OFF)
  target_include_directories(qmk_gumbo SYSTEM PUBLIC "${QMK_GUMBO_SOURCE_DIR}/src")
  # Third-party code: its warnings are not ours to fix. Position-independent code would otherwise
  # keep every exported function out of line.
  target_compile_options(qmk_gumbo PRIVATE -O3 -w -fno-semantic-interposition)
  message(STATUS "gumbo: compiled from ${QMK_GUMBO_SOURCE_DIR}")
else()
  pkg_check_modules(GUMBO REQUIRED IMPORTED_TARGET gumbo)
  add_library(qmk_gumbo INTERFACE)
  target_link_libraries(qmk_gumbo INTERFACE PkgConfig::GUMBO)
  message(STATUS "gumbo: the system's library ${GUMBO_VERSION} (scripts/gumbo-source fetches the faster build)")
endif()
