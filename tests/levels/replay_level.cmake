# Replays one level's solution headless on a fresh store and checks the report.
include(${CMAKE_CURRENT_LIST_DIR}/check_report.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# A boss fight runs for minutes of game time.
set(seconds 90)
if(STARS STREQUAL "NO_STARS")
  set(seconds 600)
endif()
execute_process(COMMAND ${GAME} --level ${LEVEL} --headless --window 320x180 --seconds ${seconds} --exit-on-complete --input ${SCRIPT}
                        --report ${WORK}/r.json --store ${WORK}/store.db
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rollivan exited with ${rc}: ${err}")
endif()
math(EXPR next "${LEVEL} + 1")
check_report(${WORK}/r.json ${LEVEL} ${next} ${STARS})
