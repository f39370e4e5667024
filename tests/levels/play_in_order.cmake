# The road a new player takes, on one store: the menu's play button opens the level the
# store has reached (level 1 on a fresh store), its solution finishes it, and the next
# visit to the menu opens the next level.
include(${CMAKE_CURRENT_LIST_DIR}/check_report.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(store ${WORK}/store.db)
# After level 5 the menu asks for a rating first: its close button goes where no other
# button is, so the same taps serve every visit.
file(WRITE ${WORK}/menu.txt "1.5 tap 1350 254   # the rating prompt's close button, when it shows\n"
                            "2.5 tap 960 790   # the menu's PLAY button\n")
foreach(n ${LEVELS})
  execute_process(COMMAND ${GAME} --headless --window 320x180 --seconds 7 --input ${WORK}/menu.txt
                          --report ${WORK}/menu${n}.json --store ${store}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "menu run before level ${n}: rollivan exited with ${rc}: ${err}")
  endif()
  file(READ ${WORK}/menu${n}.json m)
  string(JSON scene GET "${m}" scene)
  if(NOT scene EQUAL n)
    message(FATAL_ERROR "the menu's play button opened scene ${scene}, expected level ${n}")
  endif()
  string(LENGTH "0${n}" len)
  math(EXPR start "${len} - 2")
  string(SUBSTRING "0${n}" ${start} 2 nn)
  # A boss fight can outlast a level by minutes (the spider's takes 144 s); every run ends
  # at its finish, so the limit only bounds a run that goes wrong.
  execute_process(COMMAND ${GAME} --level ${n} --headless --window 320x180 --seconds 600 --exit-on-complete
                          --input ${SOLUTIONS}/level${nn}.txt --report ${WORK}/level${n}.json --store ${store}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "level ${n}: rollivan exited with ${rc}: ${err}")
  endif()
  check_report(${WORK}/level${n}.json ${n})
endforeach()
