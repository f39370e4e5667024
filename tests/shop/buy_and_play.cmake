# From a fresh store: level 1 played to its end, the tennis ball bought and selected in
# the menu with its coins, then level 2 played with it. The level's ball must be the
# tennis ball's template (its skin id, traced each frame) and a picture of level 2 is kept.
include(${CMAKE_CURRENT_LIST_DIR}/../levels/check_report.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(store ${WORK}/store.db)

function(run_game what)
  execute_process(COMMAND ${GAME} --headless ${ARGN} --store ${store}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what}: rollivan exited with ${rc}: ${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

function(expect_store report key expected)
  file(READ ${report} r)
  string(JSON v ERROR_VARIABLE missing GET "${r}" store ${key})
  if(missing OR NOT v STREQUAL "${expected}")
    message(FATAL_ERROR "${report}: store ${key} is '${v}', expected '${expected}'")
  endif()
endfunction()

run_game("level 1" --level 1 --window 320x180 --seconds 90 --exit-on-complete
         --input ${SOLUTIONS}/level01.txt --report ${WORK}/level1.json)
check_report(${WORK}/level1.json 1)
file(READ ${WORK}/level1.json r)
string(JSON earned GET "${r}" store Coins)
if(earned LESS 2000)
  message(FATAL_ERROR "level 1 paid ${earned} coins, less than the tennis ball's 2,000")
endif()

run_game("menu" --window 1280x720 --seconds 9 --input ${MENU_SCRIPT} --report ${WORK}/menu.json
         --screenshot ${WORK}/shop_after_purchase.png --at 4.2)
expect_store(${WORK}/menu.json Tennis isbuying)
expect_store(${WORK}/menu.json selectedball 1)
math(EXPR left "${earned} - 2000")
expect_store(${WORK}/menu.json Coins ${left})
file(READ ${WORK}/menu.json m)
string(JSON scene GET "${m}" scene)
if(NOT scene EQUAL 2)
  message(FATAL_ERROR "the menu's PLAY opened scene ${scene}, expected level 2")
endif()

run_game("level 2" --level 2 --window 1280x720 --seconds 90 --exit-on-complete
         --input ${SOLUTIONS}/level02.txt --report ${WORK}/level2.json
         --screenshot ${WORK}/level2_with_tennis.png --at 2.5 --trace PlayerAnimatorManager.ballID)
check_report(${WORK}/level2.json 2)
string(REGEX MATCHALL "\"PlayerAnimatorManager.ballID\":[0-9]+" ids "${run_output}")
list(REMOVE_DUPLICATES ids)
if(NOT ids STREQUAL "\"PlayerAnimatorManager.ballID\":1")
  message(FATAL_ERROR "level 2's ball was not the tennis ball all the way: ${ids}")
endif()
if(NOT EXISTS ${WORK}/level2_with_tennis.png)
  message(FATAL_ERROR "no picture of level 2")
endif()
