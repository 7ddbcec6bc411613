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
  set(env "QMK_RUNDIR=${QMK_RUNDIR};QMK_MAKERD=${QMK_RUNDIR}/makerd${CMAKE_EXECUTABLE_SUFFIX}")
  string(APPEND env ";QMK_SOURCE_DIR=${CMAKE_SOURCE_DIR};QMK_BINARY_DIR=${CMAKE_BINARY_DIR}")
  string(APPEND env ";QMK_TESTLIB_DIR=${QMK_TESTLIB_DIR}")
  if(NOT CMAKE_CROSSCOMPILING)
    set_target_properties(${name} PROPERTIES
      CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;QT_QPA_PLATFORM=offscreen;${env}")
    gtest_discover_tests(${name}
      DISCOVERY_MODE POST_BUILD
      DISCOVERY_TIMEOUT 60
      PROPERTIES
        TIMEOUT 300)
    return()
  endif()
  # A cross build runs the whole program as one test through the toolchain's emulator (wine):
  # starting wine once per test case would cost seconds each, and the timeout bounds a program
  # that hangs. Wine hands no QT_* variable to Windows programs; WINEQT_* arrives as QT_*.
  # The DLLs come from WINEPATH; the code page is the players' Chinese 936; Qt's fatal messages
  # go to standard error, where a message box would wait for a click forever. Each program takes
  # one wine prefix when ctest hands them out (scripts/windows/wine-test).
  set(launcher "${CMAKE_COMMAND};-E;env;${env}")
  string(APPEND launcher ";WINEQT_QPA_PLATFORM=offscreen;WINEQT_PLUGIN_PATH=${QMK_QT_PLUGIN_DIR}")
  string(APPEND launcher ";WINEQT_FORCE_STDERR_LOGGING=1;WINEPATH=Z:${QMK_WIN_RUNTIME_DIR}")
  string(APPEND launcher ";WINEDEBUG=-all;LC_ALL=zh_CN.UTF-8;QMK_WINE=${CMAKE_CROSSCOMPILING_EMULATOR}")
  string(APPEND launcher ";${CMAKE_SOURCE_DIR}/scripts/windows/wine-test")
  add_test(NAME ${name} COMMAND ${launcher} $<TARGET_FILE:${name}> --gtest_color=no)
  # A crash under wine can end with exit code 0 once its debugger has printed the crash: the
  # printed line fails the test.
  set_tests_properties(${name} PROPERTIES TIMEOUT 900 FAIL_REGULAR_EXPRESSION "wine: Unhandled"
    RESOURCE_GROUPS "wineprefix:1")
endfunction()
