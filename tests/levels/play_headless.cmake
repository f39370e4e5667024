# play_headless(MAP WHAT OUT): plays MAP (a level number or a map file) from SCRIPT for
# SECONDS, headless on a fresh store in WORK, and puts the run's report (JSON) in OUT; a run
# that does not finish cleanly stops the test, naming WHAT was played.
function(play_headless map what out)
  file(MAKE_DIRECTORY ${WORK})
  execute_process(COMMAND ${GAME} --headless --level ${map} --input ${SCRIPT} --seconds ${SECONDS}
                          --store ${WORK}/store.db --report ${WORK}/report.json
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} did not run (${rc}): ${err}")
  endif()
  file(READ ${WORK}/report.json report)
  set(${out} "${report}" PARENT_SCOPE)
endfunction()
