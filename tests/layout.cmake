# Who may include what: game code reaches no SDL or Box2D header through the engine.
add_test(NAME game_includes_no_sdl_or_box2d
         COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/src -P ${CMAKE_CURRENT_SOURCE_DIR}/layout/check_game_includes.cmake)
