find_package(GTest REQUIRED)
include(GoogleTest)

set(QMK_TEST_BINDIR ${CMAKE_BINARY_DIR}/tests/bin)
set(QMK_TESTLIB_DIR ${CMAKE_BINARY_DIR}/tests/lib)

# qmk_add_test(<name> SOURCES ... [LIBS ...] [OWN_MAIN])
# A GoogleTest executable registered with ctest. Every test runs offscreen and learns where the
# built RunDir, makerd and the source tree's resources are from the environment. It gets the
# shared main() (tests/support/testmain.cpp), with a QApplication when a library it links names
# widgets; OWN_MAIN for a program whose main() also plays a helper process.
function(qmk_add_test name)
  cmake_parse_arguments(T "OWN_MAIN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} qmk_testsupport GTest::gtest GTest::gmock)
  if(NOT T_OWN_MAIN)
    if("${T_LIBS}" MATCHES "[Ww]idgets|quillmark_app")
      target_link_libraries(${name} PRIVATE qmk_testmain_widgets)
    else()
      target_link_libraries(${name} PRIVATE qmk_testmain)
    endif()
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QMK_TEST_BINDIR})
  foreach(dep QmkEngine makerd)
    if(TARGET ${dep})
      add_dependencies(${name} ${dep})
    endif()
  endforeach()
  # The environment goes in through "cmake -E env" as the test's launcher: a list-valued
  # ENVIRONMENT property does not survive gtest_discover_tests (only its first entry arrives).
  # A cross build runs the test through the toolchain's emulator (wine) after that, with the
  # Windows DLLs on its search path.
  set(launcher "${CMAKE_COMMAND};-E;env;QT_QPA_PLATFORM=offscreen;QMK_RUNDIR=${QMK_RUNDIR}")
  string(APPEND launcher ";QMK_MAKERD=${QMK_RUNDIR}/makerd${CMAKE_EXECUTABLE_SUFFIX}")
  string(APPEND launcher ";QMK_SOURCE_DIR=${CMAKE_SOURCE_DIR};QMK_BINARY_DIR=${CMAKE_BINARY_DIR}")
  string(APPEND launcher ";QMK_TESTLIB_DIR=${QMK_TESTLIB_DIR}")
  if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
    string(APPEND launcher ";WINEPATH=Z:${QMK_WIN_RUNTIME_DIR};QT_PLUGIN_PATH=${QMK_QT_PLUGIN_DIR}")
    # The players' systems: the Chinese ANSI code page 936.
    string(APPEND launcher ";WINEDEBUG=-all;LC_ALL=zh_CN.UTF-8")
    foreach(part ${CMAKE_CROSSCOMPILING_EMULATOR})
      string(APPEND launcher ";${part}")
    endforeach()
  endif()
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${launcher}")
  # Under wine the test list is asked for when ctest runs, one program at a time, not by a
  # parallel build (several programs at once under one wine can hang).
  if(CMAKE_CROSSCOMPILING)
    set(discovery PRE_TEST)
  else()
    set(discovery POST_BUILD)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE ${discovery}
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      TIMEOUT 300)
endfunction()
