# Windows builds: one folder, QMK_WIN_RUNTIME_DIR, links every DLL the programs need besides their
# own (Qt's and the mingw C++ runtime's). Wine finds them there through WINEPATH when the tests run,
# and scripts/package-windows copies them beside the programs.
set(QMK_WIN_RUNTIME_DIR ${CMAKE_BINARY_DIR}/winruntime)
file(MAKE_DIRECTORY ${QMK_WIN_RUNTIME_DIR})

get_target_property(qmk_qtcore_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT qmk_qtcore_dll)
  get_target_property(qmk_qtcore_dll Qt6::Core LOCATION)
endif()
get_filename_component(QMK_QT_BIN_DIR ${qmk_qtcore_dll} DIRECTORY)
get_filename_component(QMK_QT_PLUGIN_DIR ${QMK_QT_BIN_DIR}/../plugins ABSOLUTE)

set(qmk_runtime_dlls)
foreach(dir ${QMK_MINGW_RUNTIME_DIRS})
  foreach(name libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    if(EXISTS ${dir}/${name})
      list(APPEND qmk_runtime_dlls ${dir}/${name})
    endif()
  endforeach()
endforeach()
file(GLOB qmk_qt_dlls ${QMK_QT_BIN_DIR}/Qt6*.dll)
foreach(dll ${qmk_runtime_dlls} ${qmk_qt_dlls})
  get_filename_component(name ${dll} NAME)
  file(CREATE_LINK ${dll} ${QMK_WIN_RUNTIME_DIR}/${name} SYMBOLIC)
endforeach()

# Qt's own Chinese texts (standard buttons and dialogs): the cross-built Qt has no translations, and
# the catalogs are the same on every platform, so the host's copy goes where the programs look for
# it, translations/ beside them (and beside the tests).
find_file(QMK_QTBASE_ZH_QM qtbase_zh_CN.qm
  PATHS /usr/share/qt6/translations NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(QMK_QTBASE_ZH_QM)
  file(COPY ${QMK_QTBASE_ZH_QM} DESTINATION ${QMK_RUNDIR}/translations)
  file(COPY ${QMK_QTBASE_ZH_QM} DESTINATION ${CMAKE_BINARY_DIR}/tests/bin/translations)
else()
  message(WARNING "qtbase_zh_CN.qm not found (Debian package qt6-translations-l10n): Qt's own texts stay English")
endif()
