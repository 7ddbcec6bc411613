# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (posix threads flavour, so std::thread
# and std::mutex work) and runs the built programs under wine when CMake or ctest need to run them.
#
# QMK_WIN_PREFIX (cache variable or environment) lists the folders (";"-separated) that hold the
# Windows builds of Qt, zlib, minizip, libpng, SQLite, gumbo and GoogleTest that
# scripts/windows/deps makes.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QMK_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QMK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QMK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QMK_MINGW_TRIPLE}-windres)

if(NOT QMK_WIN_PREFIX AND DEFINED ENV{QMK_WIN_PREFIX})
  set(QMK_WIN_PREFIX $ENV{QMK_WIN_PREFIX})
endif()
set(QMK_WIN_PREFIX "${QMK_WIN_PREFIX}" CACHE PATH "Windows builds of the dependencies")

set(CMAKE_FIND_ROOT_PATH /usr/${QMK_MINGW_TRIPLE})
if(QMK_WIN_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${QMK_WIN_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${QMK_WIN_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config must only see the Windows .pc files, never the host's.
set(qmk_pc_dirs)
foreach(dir ${QMK_WIN_PREFIX})
  list(APPEND qmk_pc_dirs ${dir}/lib/pkgconfig)
endforeach()
string(REPLACE ";" ":" qmk_pc_dirs "${qmk_pc_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${qmk_pc_dirs}")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Qt's moc, rcc and uic come from the host's Qt of the same version.
if(NOT QT_HOST_PATH)
  set(QT_HOST_PATH /usr CACHE PATH "Host Qt")
endif()
if(NOT QT_HOST_PATH_CMAKE_DIR AND EXISTS /usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Host Qt CMake files")
endif()

# Programs and Qt share one C++ runtime (libstdc++-6.dll, libgcc_s_seh-1.dll,
# libwinpthread-1.dll); this is where those DLLs are, for wine and for the package.
file(GLOB QMK_MINGW_RUNTIME_DIRS LIST_DIRECTORIES true
  /usr/lib/gcc/${QMK_MINGW_TRIPLE}/*-posix /usr/${QMK_MINGW_TRIPLE}/lib)
set(QMK_MINGW_RUNTIME_DIRS ${QMK_MINGW_RUNTIME_DIRS} CACHE INTERNAL "")

find_program(QMK_WINE NAMES wine wine64)
if(QMK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QMK_WINE})
endif()
