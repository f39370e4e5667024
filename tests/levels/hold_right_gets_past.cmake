# A ball that only holds right must not end up stuck before PAST (x) by SECONDS.
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GAME} --headless --level ${LEVEL} --input ${SCRIPT} --seconds ${SECONDS}
                        --store ${WORK}/store.db --report ${WORK}/report.json
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "level ${LEVEL} did not run (${rc}): ${err}")
endif()
file(READ ${WORK}/report.json r)
string(JSON x GET "${r}" player x)
if(x LESS ${PAST})
  message(FATAL_ERROR "holding right, the ball is still at x ${x} after ${SECONDS} s (expected past ${PAST})")
endif()
file(REMOVE_RECURSE ${WORK})
