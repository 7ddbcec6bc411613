# Windows resources: every program carries an icon, a manifest and version information, and the
# two companion DLLs that QuillMark requires beside it by name are resource-only DLLs of ours.
#
#   qmk_windows_program(<target> ICON <resources/windows name> DESCRIPTION <text>)
#   qmk_windows_companion_dll(<name> DESCRIPTION <text>)

set(QMK_RC_TEMPLATE_DIR ${CMAKE_SOURCE_DIR}/resources/windows)
set(QMK_RC_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
if(PROJECT_VERSION_PATCH)
  set(QMK_RC_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
endif()
string(REPLACE "," "." QMK_RC_VERSION_DOTS "${QMK_RC_VERSION_COMMAS}")

# qmk_windows_rc(<out var> NAME <stem> FILE <file name> DESCRIPTION <text> COMMENTS <text>
#                FILETYPE <VFT_APP|VFT_DLL> [ICON <name>] [MANIFEST]): writes the .rc file.
function(qmk_windows_rc out)
  cmake_parse_arguments(arg "MANIFEST" "NAME;FILE;DESCRIPTION;COMMENTS;FILETYPE;ICON" "" ${ARGN})
  set(QMK_RC_NAME ${arg_NAME})
  set(QMK_RC_FILE ${arg_FILE})
  set(QMK_RC_DESCRIPTION ${arg_DESCRIPTION})
  set(QMK_RC_COMMENTS ${arg_COMMENTS})
  set(QMK_RC_FILETYPE ${arg_FILETYPE})
  set(dir ${CMAKE_BINARY_DIR}/windows)
  set(QMK_RC_ICON OFF)
  if(arg_ICON)
    set(QMK_RC_ICON ON)
    set(QMK_RC_ICON_FILE ${QMK_RC_TEMPLATE_DIR}/${arg_ICON}.ico)
  endif()
  set(QMK_RC_MANIFEST ${arg_MANIFEST})
  if(arg_MANIFEST)
    set(QMK_RC_MANIFEST_FILE ${dir}/${arg_NAME}.manifest)
    configure_file(${QMK_RC_TEMPLATE_DIR}/program.manifest.in ${QMK_RC_MANIFEST_FILE} @ONLY)
  endif()
  configure_file(${QMK_RC_TEMPLATE_DIR}/program.rc.in ${dir}/${arg_NAME}.rc @ONLY)
  # The resource compiler does not see the icon and manifest as dependencies of the .rc file.
  set_property(SOURCE ${dir}/${arg_NAME}.rc APPEND PROPERTY OBJECT_DEPENDS
    ${QMK_RC_MANIFEST_FILE} ${QMK_RC_ICON_FILE})
  set(${out} ${dir}/${arg_NAME}.rc PARENT_SCOPE)
endfunction()

function(qmk_windows_program target)
  cmake_parse_arguments(arg "" "ICON;DESCRIPTION" "" ${ARGN})
  if(NOT WIN32 OR NOT TARGET ${target})
    return()
  endif()
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  qmk_windows_rc(rc NAME ${name} FILE ${name}.exe DESCRIPTION "${arg_DESCRIPTION}"
    COMMENTS "QuillMark ${PROJECT_VERSION}" FILETYPE VFT_APP ICON ${arg_ICON} MANIFEST)
  target_sources(${target} PRIVATE ${rc})
endfunction()

# A DLL with no code at all (no entry point, no imports): only its version information, which
# says what it is. Loading it runs nothing.
function(qmk_windows_companion_dll name)
  cmake_parse_arguments(arg "" "DESCRIPTION" "" ${ARGN})
  if(NOT WIN32)
    return()
  endif()
  qmk_windows_rc(rc NAME ${name} FILE ${name}.dll DESCRIPTION "${arg_DESCRIPTION}"
    COMMENTS "Placeholder companion file of QuillMark: it must lie beside the programs, which never call it."
    FILETYPE VFT_DLL)
  add_library(${name} SHARED ${rc})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE C OUTPUT_NAME ${name} PREFIX "")
  target_link_options(${name} PRIVATE -nostdlib -Wl,-e,0 -Wl,--subsystem,windows)
endfunction()
