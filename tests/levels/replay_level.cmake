# Replays one level's solution headless on a fresh store and checks the report.
include(${CMAKE_CURRENT_LIST_DIR}/check_report.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# STORE_SET given: the level lies past a missing level file, so the store starts where a
# player arriving there stands, and "currentLevel" cannot move past the gap.
set(next "")
if(STORE_SET)
  execute_process(COMMAND ${STORE_SET} ${WORK}/store.db currentLevel ${LEVEL} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "store_set exited with ${rc}: ${err}")
  endif()
  set(next ${LEVEL})
endif()
# LIVES given (and LIVES_SET, tools/store_set): the store starts with that many lives, for a
# road that loses one on the way.
if(LIVES)
  execute_process(COMMAND ${LIVES_SET} ${WORK}/store.db HealthCount ${LIVES} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "store_set exited with ${rc}: ${err}")
  endif()
endif()
execute_process(COMMAND ${GAME} --level ${LEVEL} --headless --window 320x180 --seconds 90 --exit-on-complete --input ${SCRIPT}
                        --report ${WORK}/r.json --store ${WORK}/store.db
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rollivan exited with ${rc}: ${err}")
endif()
check_report(${WORK}/r.json ${LEVEL} ${next})
