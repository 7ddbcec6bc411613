# The programs' English catalogs. The texts in the sources are Chinese and go through Qt's
# translation functions; lupdate gathers them from a program's folders into
# resources/i18n/<catalog>_en.ts, lrelease turns that into <catalog>_en.qm in build/i18n, and the
# program carries it as the resource ":/i18n/<catalog>_en.qm" (loaded by common/ui/apptranslation).
#
# After texts change in the sources:  cmake --build build --target update_translations
# then translate the new entries of resources/i18n/*_en.ts (Qt Linguist or any text editor).
if(CMAKE_CROSSCOMPILING)
  # A cross-built Qt may come without the translation tools: the programs are then Chinese only.
  find_package(Qt6 COMPONENTS LinguistTools)
  if(NOT Qt6LinguistTools_FOUND)
    message(WARNING "Qt6 LinguistTools not found: the programs are built without their English catalogs")
    return()
  endif()
else()
  find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
endif()

set(QMK_CATALOG_DIR ${CMAKE_BINARY_DIR}/i18n)

# qmk_add_catalog(<program target> <catalog> <source folder>...)
function(qmk_add_catalog target catalog)
  if(NOT TARGET ${target})
    return()
  endif()
  set(sources)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  set(ts ${CMAKE_SOURCE_DIR}/resources/i18n/${catalog}_en.ts)
  set_source_files_properties(${ts} PROPERTIES OUTPUT_LOCATION ${QMK_CATALOG_DIR})
  qt_add_lupdate(${target} TS_FILES ${ts} SOURCES ${sources}
    OPTIONS -source-language zh_CN -locations none -no-ui-lines -no-obsolete)
  qt_add_lrelease(${target} TS_FILES ${ts} QM_FILES_OUTPUT_VARIABLE qm OPTIONS -silent)
  qt_add_resources(${target} ${target}_catalog PREFIX /i18n BASE ${QMK_CATALOG_DIR} FILES ${qm})
endfunction()

qmk_add_catalog(quillmark quillmark quillmark common)
# qmk speaks the main program's catalog (its sources lie in quillmark/cli).
if(TARGET qmk AND TARGET quillmark_lrelease)
  qt_add_resources(qmk qmk_catalog PREFIX /i18n BASE ${QMK_CATALOG_DIR} FILES ${QMK_CATALOG_DIR}/quillmark_en.qm)
  add_dependencies(qmk quillmark_lrelease)
endif()
qmk_add_catalog(vistrel vistrel vistrel common)
qmk_add_catalog(tidemere tidemere tidemere common)
qmk_add_catalog(qmk_update update companions/update companions/core common)
qmk_add_catalog(qmk_popup popup companions/popup companions/core common)
