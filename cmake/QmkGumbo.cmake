# The HTML parser (gumbo) as the target qmk_gumbo.
#
# When its source is at hand (scripts/gumbo-source unpacks it; QMK_GUMBO_SOURCE_DIR names another
# folder), it is compiled here as one translation unit at -O3: the tokenizer's per-character calls
# (UTF-8 reading, buffer appends) are then inlined across its files, which parses a large page
# about a third faster than the system's shared library, whose exported functions cannot be
# inlined; the edits below take off about as much again. Without the source the system's library
# is used.
set(_qmk_gumbo_cache "$ENV{XDG_CACHE_HOME}")
if(NOT _qmk_gumbo_cache)
  set(_qmk_gumbo_cache "$ENV{HOME}/.cache")
endif()
set(QMK_GUMBO_SOURCE_DIR "${_qmk_gumbo_cache}/quillmark/gumbo/gumbo-parser-0.13.0+dfsg"
    CACHE PATH "Unpacked gumbo-parser source compiled into the build (empty: the system's library)")

if(NOT CMAKE_CROSSCOMPILING AND QMK_GUMBO_SOURCE_DIR AND EXISTS "${QMK_GUMBO_SOURCE_DIR}/src/gumbo.h")
  file(GLOB _qmk_gumbo_sources CONFIGURE_DEPENDS "${QMK_GUMBO_SOURCE_DIR}/src/*.c")
  list(SORT _qmk_gumbo_sources)
  # Three hot spots of the parse are changed in the copies compiled here; each change keeps what
  # the parser does and only takes work out of it (a large page parses in about 40% less time):
  # - the tree builder tests tokens and nodes against sets of tags written as compound literals,
  #   "(gumbo_tagset){TAG(HTML), ...}", arrays of one byte per tag that the compiler zeroes and
  #   fills on the stack at every test, many times per token: each becomes a static constant
  #   built once (a GNU statement expression, which GCC and Clang accept);
  # - the UTF-8 reader calls its decoder for every byte: a printable ASCII byte, a line feed or a
  #   tab, the bulk of any page, is taken as it is in the step to the next character;
  # - appending one ASCII character to a buffer with room left is a plain store, inlined where
  #   the tokenizer appends (the files are compiled as one unit, in name order, and the tokenizer
  #   comes after the string buffer that defines it).
  # A change whose upstream text is not found is left out, and that file is compiled as it is.
  function(_qmk_gumbo_edit file anchor addition)
    # Inserts `addition` before `anchor` (which must occur once) in the edited copy of `file`.
    if(DEFINED _qmk_gumbo_text_${file})
      set(text "${_qmk_gumbo_text_${file}}")
    else()
      file(READ "${QMK_GUMBO_SOURCE_DIR}/src/${file}" text)
    endif()
    string(FIND "${text}" "${anchor}" at)
    string(FIND "${text}" "${anchor}" last REVERSE)
    if(at EQUAL -1 OR NOT at EQUAL last)
      message(STATUS "gumbo: ${file} differs from the expected source; one speed-up left out")
      return()
    endif()
    string(REPLACE "${anchor}" "${addition}${anchor}" text "${text}")
    set(_qmk_gumbo_text_${file} "${text}" PARENT_SCOPE)
  endfunction()

  file(READ "${QMK_GUMBO_SOURCE_DIR}/src/parser.c" _qmk_gumbo_text_parser.c)
  string(REGEX MATCHALL "\\(gumbo_tagset\\) *{[^}]*}" _qmk_gumbo_sets "${_qmk_gumbo_text_parser.c}")
  list(LENGTH _qmk_gumbo_sets _qmk_gumbo_set_count)
  string(REGEX REPLACE "\\(gumbo_tagset\\) *{([^}]*)}"
         "({ static const gumbo_tagset qmk_tagset = {\\1}; qmk_tagset; })"
         _qmk_gumbo_text_parser.c "${_qmk_gumbo_text_parser.c}")

  _qmk_gumbo_edit(utf8.c "  read_char(iter);\n}\n\nint utf8iterator_current"
"  if (iter->_start < iter->_end) {
    const unsigned char qmk_byte = (unsigned char) *iter->_start;
    if ((qmk_byte >= 0x20 && qmk_byte < 0x7F) || qmk_byte == '\\n' || qmk_byte == '\\t') {
      iter->_width = 1;
      iter->_current = qmk_byte;
      return;
    }
  }
")
  _qmk_gumbo_edit(string_buffer.c "void gumbo_string_buffer_destroy("
"static inline void qmk_append_codepoint(
    struct GumboInternalParser* parser, int c, GumboStringBuffer* output) {
  if (c >= 0 && c <= 0x7f && output->length < output->capacity) {
    output->data[output->length++] = (char) c;
    return;
  }
  gumbo_string_buffer_append_codepoint(parser, c, output);
}
#define gumbo_string_buffer_append_codepoint qmk_append_codepoint

")

  foreach(edited parser.c utf8.c string_buffer.c)
    if(NOT DEFINED _qmk_gumbo_text_${edited})
      continue()
    endif()
    # Written only when it changed, so a new configure run does not rebuild the parser.
    file(WRITE ${CMAKE_BINARY_DIR}/gumbo/${edited}.new "${_qmk_gumbo_text_${edited}}")
    configure_file(${CMAKE_BINARY_DIR}/gumbo/${edited}.new ${CMAKE_BINARY_DIR}/gumbo/${edited} COPYONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${QMK_GUMBO_SOURCE_DIR}/src/${edited}")
    list(TRANSFORM _qmk_gumbo_sources REPLACE ".*/${edited}$" "${CMAKE_BINARY_DIR}/gumbo/${edited}")
  endforeach()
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
