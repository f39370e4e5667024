# Plays LEVEL from SCRIPT for SECONDS and checks the ball has HEALTH hearts left: a road
# that should cost a heart does, and the careful one past the same spot does not.
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GAME} --headless --level ${LEVEL} --input ${SCRIPT} --seconds ${SECONDS}
                        --store ${WORK}/store.db --report ${WORK}/report.json
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "level ${LEVEL} did not run (${rc}): ${err}")
endif()
file(READ ${WORK}/report.json r)
string(JSON health GET "${r}" player currentHealth)
string(JSON x GET "${r}" player x)
if(NOT health EQUAL ${HEALTH})
  message(FATAL_ERROR "after ${SECONDS} s the ball has ${health} hearts (at x ${x}), not ${HEALTH}")
endif()
if(DEFINED MINX AND x LESS ${MINX})
  message(FATAL_ERROR "after ${SECONDS} s the ball is at x ${x}, short of ${MINX}")
endif()
file(REMOVE_RECURSE ${WORK})
