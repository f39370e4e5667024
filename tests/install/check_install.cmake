# Installs the build into WORK/prefix, moves the prefix to WORK/moved, and checks the
# desktop entry, the icons and that the moved game plays level 1 from its own assets.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
file(RENAME ${WORK}/prefix ${WORK}/moved)
set(root ${WORK}/moved)

foreach(f bin/rollivan share/applications/rollivan.desktop share/icons/hicolor/scalable/apps/rollivan.svg
          share/icons/hicolor/16x16/apps/rollivan.png share/icons/hicolor/48x48/apps/rollivan.png
          share/icons/hicolor/256x256/apps/rollivan.png share/rollivan/assets/scenes/menu.json
          share/rollivan/assets/art/icon/rollivan.svg)
  if(NOT EXISTS ${root}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(READ ${root}/share/applications/rollivan.desktop entry)
foreach(line "Type=Application" "Name=Rollivan" "Exec=rollivan" "Icon=rollivan" "Categories=Game;")
  string(FIND "${entry}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the desktop entry lacks '${line}'")
  endif()
endforeach()

# Run from another folder, so nothing is found by the working directory.
execute_process(COMMAND ${root}/bin/rollivan --headless --frames 30 --level 1 --store ${WORK}/store.db
                        --report ${WORK}/report.json
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/report.json)
  message(FATAL_ERROR "the installed game did not run (${rc}): ${err}")
endif()
file(READ ${WORK}/report.json report)
string(JSON scene GET "${report}" scene)
string(JSON errors LENGTH "${report}" errors)
if(NOT scene EQUAL 1 OR NOT errors EQUAL 0)
  message(FATAL_ERROR "the installed game ran scene ${scene} with ${errors} errors: ${report}")
endif()

# It reads the installed assets, not the source tree's: without the installed level 1
# there is no level 1.
file(REMOVE ${root}/share/rollivan/assets/levels/level01.tmj)
execute_process(COMMAND ${root}/bin/rollivan --headless --frames 5 --level 1 --store ${WORK}/store2.db
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err)
string(FIND "${err}" "no scene with build index 1" at)
if(rc EQUAL 0 OR at LESS 0)
  message(FATAL_ERROR "the installed game did not read its own assets (${rc}): ${err}")
endif()
file(REMOVE_RECURSE ${WORK})
