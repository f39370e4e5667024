# A control moved in the settings' layout editor stands where it was left in a level, in
# a later run of the game: the menu run drags the jump button and quits; the level run
# taps that spot and the ball must jump, while on a fresh save the same tap hits nothing.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
function(run name)
  execute_process(COMMAND ${GAME} --headless ${ARGN} --report ${WORK}/${name}.json
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${name} run failed (${rc}): ${err}")
  endif()
  file(READ ${WORK}/${name}.json report)
  set(report "${report}" PARENT_SCOPE)
endfunction()

run(menu --store ${WORK}/moved.db --input ${DIR}/move_jump_button.txt --seconds 5.5)
string(JSON jumpX ERROR_VARIABLE noKey GET "${report}" store Buton2x2)
if(noKey)
  message(FATAL_ERROR "the editor stored no place for the jump button: ${report}")
endif()

run(level_moved --level 1 --store ${WORK}/moved.db --input ${DIR}/tap_where_jump_was_left.txt --seconds 1.3)
string(JSON movedY GET "${report}" player y)
run(level_fresh --level 1 --store ${WORK}/fresh.db --input ${DIR}/tap_where_jump_was_left.txt --seconds 1.3)
string(JSON freshY GET "${report}" player y)
# The ball rests at about y 4.45 on level 1's start; a jump lifts it well above that.
if(NOT movedY GREATER 5.2)
  message(FATAL_ERROR "the tap at the moved jump button did not jump: ball y ${movedY}")
endif()
if(freshY GREATER 5.2)
  message(FATAL_ERROR "on a fresh save the same tap jumped too (y ${freshY}): the test proves nothing")
endif()
file(REMOVE_RECURSE ${WORK})
