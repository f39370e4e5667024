# --exit-on-complete ends a run as the failure panel opens: level 1 with right held
# rolls into the first pit, and the report says the run ended by the failure.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/right.txt "0.3 right down\n")
execute_process(COMMAND ${GAME} --level 1 --headless --window 320x180 --seconds 90 --exit-on-complete
                        --input ${WORK}/right.txt --report ${WORK}/r.json --store ${WORK}/store.db
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rollivan exited with ${rc}: ${err}")
endif()
file(READ ${WORK}/r.json r)
string(JSON reason GET "${r}" exitReason)
string(JSON failedPanel GET "${r}" failedPanel)
string(JSON t GET "${r}" time)
if(NOT reason STREQUAL "failed" OR NOT failedPanel STREQUAL "ON" OR t GREATER_EQUAL 60)
  message(FATAL_ERROR "the run ended by '${reason}' at ${t} s (failure panel: ${failedPanel}), not at the failure")
endif()
