# Picks the platform backend of a service: foo.h with foo_posix.cpp / foo_win.cpp beside it.
if(WIN32)
  set(QMK_PLATFORM_SUFFIX win)
else()
  set(QMK_PLATFORM_SUFFIX posix)
endif()

# qmk_platform_sources(<var> <dir> <service>...) appends <dir>/<service>_<suffix>.cpp for each service.
function(qmk_platform_sources var dir)
  set(out ${${var}})
  foreach(service ${ARGN})
    list(APPEND out ${dir}/${service}_${QMK_PLATFORM_SUFFIX}.cpp)
  endforeach()
  set(${var} ${out} PARENT_SCOPE)
endfunction()

# Windows names a library after its stem alone: the programs load "QmkEngine.dll", not the
# "libQmkEngine.dll" that mingw would make.
if(WIN32)
  set(CMAKE_SHARED_LIBRARY_PREFIX "")
  set(CMAKE_SHARED_MODULE_PREFIX "")
endif()
