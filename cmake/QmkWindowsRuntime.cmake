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
