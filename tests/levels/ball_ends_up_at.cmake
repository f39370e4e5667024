# Plays LEVEL from SCRIPT for SECONDS and checks the ball ends inside the box
# MINX..MAXX, above MINY: where a player who took that road must be able to get to.
include(${CMAKE_CURRENT_LIST_DIR}/play_headless.cmake)
play_headless(${LEVEL} "level ${LEVEL}" r)
string(JSON x GET "${r}" player x)
string(JSON y GET "${r}" player y)
if(x LESS ${MINX} OR x GREATER ${MAXX} OR y LESS ${MINY})
  message(FATAL_ERROR "after ${SECONDS} s the ball is at (${x}, ${y}), not in x ${MINX}..${MAXX} above y ${MINY}")
endif()
file(REMOVE_RECURSE ${WORK})
