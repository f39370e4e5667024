# Replays a level the menu cannot reach yet (the scene count stops at the first missing level
# file): the map is opened by its file on a store whose "currentLevel" is already the level,
# as a player who got there would have it. The completion raises "currentLevel" only while the
# level lies inside the scene count, so past it the store keeps the level.
include(${CMAKE_CURRENT_LIST_DIR}/check_report.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${STORE_SET} ${WORK}/store.db currentLevel=${LEVEL} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "store_set exited with ${rc}: ${err}")
endif()
execute_process(COMMAND ${GAME} --level ${MAP} --headless --window 320x180 --seconds ${SECONDS} --exit-on-complete
                        --input ${SCRIPT} --report ${WORK}/r.json --store ${WORK}/store.db
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rollivan exited with ${rc}: ${err}")
endif()
# The scene count, by the game's own rule: level files from 1 on, up to the first missing one.
set(scenes 1)
while(TRUE)
  string(LENGTH "0${scenes}" len)
  math(EXPR start "${len} - 2")
  string(SUBSTRING "0${scenes}" ${start} 2 nn)
  if(NOT EXISTS ${ASSETS}/levels/level${nn}.tmj AND NOT EXISTS ${ASSETS}/scenes/level${nn}.json)
    break()
  endif()
  math(EXPR scenes "${scenes} + 1")
endwhile()
if(LEVEL LESS scenes)
  math(EXPR next "${LEVEL} + 1")
else()
  set(next ${LEVEL})
endif()
check_report(${WORK}/r.json ${LEVEL} ${next} ${STARS})
