# --record: every shipped solution, played while recording, replays from the recording
# to the same report; and a level played on the on-screen controls, paused and resumed
# by taps, records its on-screen presses as keys and its menu taps as taps.
file(GLOB RECORDED_SOLUTIONS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/levels/solutions/level*.txt)
foreach(sol ${RECORDED_SOLUTIONS})
  get_filename_component(stem ${sol} NAME_WE)
  string(SUBSTRING ${stem} 5 2 nn)
  math(EXPR n "${nn}")
  set(seconds 90)
  if(n EQUAL 14 OR n EQUAL 27 OR n EQUAL 40)  # a boss fight runs for minutes
    set(seconds 600)
  endif()
  add_test(NAME recording_of_level${nn}_replays
           COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:rollivan> -DLEVEL=${n} -DSCRIPT=${sol} -DSECONDS=${seconds} -DCOMPLETE=ON
                   -DWORK=${CMAKE_BINARY_DIR}/level_runs/recorded${nn}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/record_and_replay.cmake)
  set_tests_properties(recording_of_level${nn}_replays PROPERTIES
                       ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 600)
endforeach()

add_test(NAME recording_of_on_screen_controls_and_pause_replays
         COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:rollivan> -DLEVEL=1 -DSECONDS=26
                 -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/levels/level01_on_screen_and_pause.txt
                 "-DEXPECT=6.633 jump|20 pause|20.5 tap 960 753" "-DREJECT=tap 1750|tap 1824"
                 -DWORK=${CMAKE_BINARY_DIR}/level_runs/recorded_on_screen
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/record_and_replay.cmake)
set_tests_properties(recording_of_on_screen_controls_and_pause_replays PROPERTIES
                     ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
