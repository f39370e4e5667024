# Plays LEVEL from SCRIPT for SECONDS and checks the ball ends inside the box
# MINX..MAXX, above MINY: where a player who took that road must be able to get to.
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GAME} --headless --level ${LEVEL} --input ${SCRIPT} --seconds ${SECONDS}
                        --store ${WORK}/store.db --report ${WORK}/report.json
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "level ${LEVEL} did not run (${rc}): ${err}")
endif()
file(READ ${WORK}/report.json r)
string(JSON x GET "${r}" player x)
string(JSON y GET "${r}" player y)
if(x LESS ${MINX} OR x GREATER ${MAXX} OR y LESS ${MINY})
  message(FATAL_ERROR "after ${SECONDS} s the ball is at (${x}, ${y}), not in x ${MINX}..${MAXX} above y ${MINY}")
endif()
file(REMOVE_RECURSE ${WORK})
