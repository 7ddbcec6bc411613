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
  # The tree builder tests tokens and nodes against sets of tags written as compound literals,
  # "(gumbo_tagset){TAG(HTML), ...}": arrays of one byte per tag that the compiler zeroes and fills
  # on the stack at every test, many times per token. The copy compiled here makes each set a
  # static constant built once (a GNU statement expression, which GCC and Clang accept), which
  # takes about a fifth off the parse of a large page. The sets and the code are otherwise as
  # written upstream; should the pattern not be found, the source is compiled unchanged.
  file(READ "${QMK_GUMBO_SOURCE_DIR}/src/parser.c" _qmk_gumbo_parser)
  string(REGEX MATCHALL "\\(gumbo_tagset\\) *{[^}]*}" _qmk_gumbo_sets "${_qmk_gumbo_parser}")
  list(LENGTH _qmk_gumbo_sets _qmk_gumbo_set_count)
  if(_qmk_gumbo_set_count GREATER 0)
    string(REGEX REPLACE "\\(gumbo_tagset\\) *{([^}]*)}"
           "({ static const gumbo_tagset qmk_tagset = {\\1}; qmk_tagset; })"
           _qmk_gumbo_parser "${_qmk_gumbo_parser}")
    # Written only when it changed, so a new configure run does not rebuild the parser.
    file(WRITE ${CMAKE_BINARY_DIR}/gumbo/parser.c.new "${_qmk_gumbo_parser}")
    configure_file(${CMAKE_BINARY_DIR}/gumbo/parser.c.new ${CMAKE_BINARY_DIR}/gumbo/parser.c COPYONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${QMK_GUMBO_SOURCE_DIR}/src/parser.c")
    list(TRANSFORM _qmk_gumbo_sources REPLACE ".*/parser\\.c$" "${CMAKE_BINARY_DIR}/gumbo/parser.c")
  endif()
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
  message(STATUS "gumbo: compiled from ${QMK_GUMBO_SOURCE_DIR} (${_qmk_gumbo_set_count} tag sets made static)")
else()
  pkg_check_modules(GUMBO REQUIRED IMPORTED_TARGET gumbo)
  add_library(qmk_gumbo INTERFACE)
  target_link_libraries(qmk_gumbo INTERFACE PkgConfig::GUMBO)
  message(STATUS "gumbo: the system's library ${GUMBO_VERSION} (scripts/gumbo-source fetches the faster build)")
endif()
