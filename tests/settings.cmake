# The settings screen through the game binary.
add_test(NAME settings_layout_survives_a_restart
         COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:rollivan> -DDIR=${CMAKE_CURRENT_SOURCE_DIR}/settings
                 -DWORK=${CMAKE_BINARY_DIR}/settings_runs/layout
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/settings/layout_survives_restart.cmake)
set_tests_properties(settings_layout_survives_a_restart PROPERTIES
                     ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
