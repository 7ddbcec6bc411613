# cmake --install: the programs, the companions, the command line qmk and the engine library in
# one RunDir folder (each program finds the engine, the others and its own files beside itself, and
# writes config.ini and its records there, so the folder must be writable by the user),
# maker.ini.in beside them, links to the three programs and qmk in bin/, and on freedesktop systems
# a desktop entry and icons per program.
#
#   cmake --install build --prefix ~/.local
include(GNUInstallDirs)
set(QMK_INSTALL_RUNDIR "${CMAKE_INSTALL_LIBDIR}/quillmark" CACHE STRING
    "RunDir of an installed tree, relative to the prefix (or absolute)")

set(qmk_programs)
foreach(target quillmark vistrel tidemere qmk_update qmk_popup qmk)
  if(TARGET ${target})
    list(APPEND qmk_programs ${target})
  endif()
endforeach()
install(TARGETS ${qmk_programs} RUNTIME DESTINATION ${QMK_INSTALL_RUNDIR})
install(TARGETS QmkEngine LIBRARY DESTINATION ${QMK_INSTALL_RUNDIR} RUNTIME DESTINATION ${QMK_INSTALL_RUNDIR})
# The two companion DLLs that QuillMark requires beside it (Windows only).
foreach(target FreeImage Pixoran)
  if(TARGET ${target})
    install(TARGETS ${target} RUNTIME DESTINATION ${QMK_INSTALL_RUNDIR})
  endif()
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/maker.ini.in DESTINATION ${QMK_INSTALL_RUNDIR})

if(UNIX AND NOT APPLE)
  set(qmk_entries)
  foreach(program quillmark vistrel tidemere)
    if(TARGET ${program})
      list(APPEND qmk_entries ${program})
      foreach(size 48 256)
        install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/${program}-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${program}.png)
      endforeach()
    endif()
  endforeach()
  # The map and voice pack types and the skin set file, so that file managers offer QuillMark
  # for them (skin archives are application/zip, which the desktop already knows).
  if(TARGET quillmark)
    install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/quillmark-packs.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  endif()
  # qmk gets a link in bin/ (it finds the records and the engine beside its real file), no entry.
  set(qmk_links ${qmk_entries})
  if(TARGET qmk)
    list(APPEND qmk_links qmk)
  endif()
  # The entries name the installed programs by their full path, known only at install time
  # (cmake --install --prefix may differ from the configured prefix).
  install(CODE "
    set(QMK_SOURCE_DIR \"${CMAKE_SOURCE_DIR}\")
    set(QMK_INSTALL_RUNDIR \"${QMK_INSTALL_RUNDIR}\")
    set(QMK_INSTALL_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(QMK_INSTALL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
    set(QMK_ENTRIES \"${qmk_entries}\")
    set(QMK_LINKS \"${qmk_links}\")
    include(\"${CMAKE_SOURCE_DIR}/cmake/QmkInstallEntries.cmake\")")
endif()
