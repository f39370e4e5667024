# `cmake --install` puts the game where a Linux desktop finds it, and the installed game
# plays from its own assets after the whole prefix has moved elsewhere.
add_test(NAME installed_game_runs_from_any_prefix
         COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DWORK=${CMAKE_BINARY_DIR}/install_check
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/install/check_install.cmake)
set_tests_properties(installed_game_runs_from_any_prefix PROPERTIES
                     ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ROLLIVAN_ASSETS=" TIMEOUT 300)
