# The shop through the game itself: coins earned in level 1 buy a skin in the menu, and
# level 2 is played with that skin.
add_test(NAME shop_skin_bought_with_level_coins_plays_level_2
         COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:rollivan> -DSOLUTIONS=${CMAKE_SOURCE_DIR}/assets/levels/solutions
                 -DMENU_SCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/shop/buy_tennis.txt
                 -DWORK=${CMAKE_BINARY_DIR}/shop_runs/buy_and_play
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/shop/buy_and_play.cmake)
set_tests_properties(shop_skin_bought_with_level_coins_plays_level_2 PROPERTIES
                     ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 600)

# The shop's videos through the game's own video service: watched to the end they give
# the free try and the coins; closed early they give nothing.
foreach(outcome earn close)
  add_test(NAME shop_videos_${outcome}
           COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:rollivan> -DOUTCOME=${outcome}
                   -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/shop/videos.txt -DWORK=${CMAKE_BINARY_DIR}/shop_runs/videos_${outcome}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/shop/videos.cmake)
  set_tests_properties(shop_videos_${outcome} PROPERTIES
                       ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
endforeach()

add_test(NAME shop_grants_the_menus_free_coins_and_lives
         COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:rollivan> -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/shop/menu_videos.txt
                 -DWORK=${CMAKE_BINARY_DIR}/shop_runs/menu_videos -P ${CMAKE_CURRENT_SOURCE_DIR}/shop/menu_videos.cmake)
set_tests_properties(shop_grants_the_menus_free_coins_and_lives PROPERTIES
                     ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
