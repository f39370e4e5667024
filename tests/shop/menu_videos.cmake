# The menu's two free-reward videos watched to the end: the shop's reward check adds
# 1000 coins and 2 lives, one video at a time.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GAME} --headless --window 1280x720 --seconds 6 --videos earn --input ${SCRIPT}
                        --store ${WORK}/store.db --report ${WORK}/r.json
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rollivan exited with ${rc}: ${err}")
endif()
file(READ ${WORK}/r.json r)
string(JSON coins GET "${r}" store Coins)
string(JSON lives GET "${r}" store HealthCount)
if(NOT coins EQUAL 1000 OR NOT lives EQUAL 5)
  message(FATAL_ERROR "after both videos: Coins ${coins}, HealthCount ${lives}; expected 1000 and 5 (3 + 2)")
endif()
