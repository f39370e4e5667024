# Plays LEVEL from SCRIPT for SECONDS and checks the ball has HEALTH hearts left: a road
# that should cost a heart does, and the careful one past the same spot does not.
include(${CMAKE_CURRENT_LIST_DIR}/play_headless.cmake)
play_headless(${LEVEL} "level ${LEVEL}" r)
string(JSON health GET "${r}" player currentHealth)
string(JSON x GET "${r}" player x)
if(NOT health EQUAL ${HEALTH})
  message(FATAL_ERROR "after ${SECONDS} s the ball has ${health} hearts (at x ${x}), not ${HEALTH}")
endif()
if(DEFINED MINX AND x LESS ${MINX})
  message(FATAL_ERROR "after ${SECONDS} s the ball is at x ${x}, short of ${MINX}")
endif()
file(REMOVE_RECURSE ${WORK})
