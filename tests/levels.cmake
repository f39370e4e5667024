# Every shipped level is replayed headless from its solution script, straight and jittered
# (fairness), the road from the menu through the levels is played on one store, and
# Tiled's own renderer draws each map.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
file(GLOB LEVEL_SOLUTIONS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/levels/solutions/level*.txt)
set(LEVEL_NUMBERS "")
set(BOSS_LEVELS 14 27 40)
set(BOSS_CLASS_14 LevelBoss)
set(BOSS_CLASS_27 LevelBoss2)
set(BOSS_CLASS_40 LevelBoss3)
foreach(sol ${LEVEL_SOLUTIONS})
  get_filename_component(stem ${sol} NAME_WE)
  string(SUBSTRING ${stem} 5 2 nn)
  math(EXPR n "${nn}")
  if(n IN_LIST BOSS_LEVELS)
    # A boss level has no stars: its replay checks the fight's end instead, on a store that
    # has reached it.
    add_test(NAME level${nn}_solution
             COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:rollivan> -DSTORE_SET=$<TARGET_FILE:store_set> -DLEVEL=${n}
                     -DSCRIPT=${sol} -DASSETS=${CMAKE_SOURCE_DIR}/assets -DWORK=${CMAKE_BINARY_DIR}/level_runs/level${nn}
                     -DBOSS=${BOSS_CLASS_${n}} -DSECONDS=600
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/replay_boss_level.cmake)
    set_tests_properties(level${nn}_solution PROPERTIES
                         ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 600)
  endif()
  list(APPEND LEVEL_NUMBERS ${n})
  if(n IN_LIST BOSS_LEVELS)
    continue()
  endif()
  # A level past a missing one (the scene count stops there) is replayed on a store that
  # has reached it, as a player arriving there would.
  set(reached "")
  foreach(before RANGE 1 ${n})
    if(before LESS n)
      string(LENGTH "0${before}" len)
      math(EXPR start "${len} - 2")
      string(SUBSTRING "0${before}" ${start} 2 bb)
      if(NOT EXISTS ${CMAKE_SOURCE_DIR}/assets/levels/level${bb}.tmj)
        set(reached -DSTORE_SET=$<TARGET_FILE:store_set>)
      endif()
    endif()
  endforeach()
  add_test(NAME level${nn}_solution
           COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:rollivan> -DLEVEL=${n} -DSCRIPT=${sol} ${reached}
                   -DWORK=${CMAKE_BINARY_DIR}/level_runs/level${nn}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/replay_level.cmake)
  set_tests_properties(level${nn}_solution PROPERTIES
                       ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 600)
  # Fair to a thumb: the solution still wins with every star for 4 of 5 seeded
  # jitters of all its timings by up to 2 frames.
  add_test(NAME level${nn}_fairness
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/fairness_check.py $<TARGET_FILE:rollivan> ${n} ${sol}
                   --work ${CMAKE_BINARY_DIR}/level_runs/fairness${nn})
  # Labelled: the sanitizer build leaves them out (scripts/test says why).
  set_tests_properties(level${nn}_fairness PROPERTIES LABELS fairness
                       ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 900)
endforeach()

list(SORT LEVEL_NUMBERS COMPARE NATURAL)
# The menu's road runs through the levels that exist one after another from level 1: the
# scene count stops at the first missing level file.
set(CHAIN "")
set(next 1)
foreach(n ${LEVEL_NUMBERS})
  if(NOT n EQUAL next)
    break()
  endif()
  list(APPEND CHAIN ${n})
  math(EXPR next "${n} + 1")
endforeach()
set(LEVEL_NUMBERS ${CHAIN})
add_test(NAME levels_played_in_order_from_the_menu
         COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:rollivan> "-DLEVELS=${LEVEL_NUMBERS}"
                 -DSOLUTIONS=${CMAKE_SOURCE_DIR}/assets/levels/solutions
                 -DWORK=${CMAKE_BINARY_DIR}/level_runs/chain
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/play_in_order.cmake)
set_tests_properties(levels_played_in_order_from_the_menu PROPERTIES
                     ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 1200)

file(GLOB LEVEL_MAPS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/levels/level*.tmj)
find_program(TMXRASTERIZER_FOR_LEVELS tmxrasterizer)
foreach(map ${LEVEL_MAPS})
  get_filename_component(stem ${map} NAME_WE)
  add_test(NAME tiled_renders_${stem}
           COMMAND ${CMAKE_COMMAND} -DTOOL=${TMXRASTERIZER_FOR_LEVELS} -DMAP=${map}
                   -DOUT=${CMAKE_BINARY_DIR}/level_runs/${stem}_tiled.png
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/rasterize_level.cmake)
  set_tests_properties(tiled_renders_${stem} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                       SKIP_REGULAR_EXPRESSION "tmxrasterizer is not installed")
endforeach()

add_test(NAME level_run_ends_at_the_failure_panel
         COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:rollivan> -DWORK=${CMAKE_BINARY_DIR}/level_runs/failure
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/exit_at_failure.cmake)
set_tests_properties(level_run_ends_at_the_failure_panel PROPERTIES
                     ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 600)

# A level played from a script for a few seconds must leave the ball inside a box (alive):
# the road a player takes after a slip (a fall through planks, a jump out of a shaft).
function(ball_ends_up_at_test name)
  cmake_parse_arguments(T "" "LEVEL;SECONDS;MINX;MAXX;MINY;SCRIPT;WORK" "" ${ARGN})
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:rollivan> -DLEVEL=${T_LEVEL} -DSECONDS=${T_SECONDS}
                   -DMINX=${T_MINX} -DMAXX=${T_MAXX} -DMINY=${T_MINY}
                   -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/levels/${T_SCRIPT}
                   -DWORK=${CMAKE_BINARY_DIR}/level_runs/${T_WORK}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/ball_ends_up_at.cmake)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
endfunction()

# A level played from a script on a road a player takes after a slip (a missed jump, a fall,
# a star left behind) must still end completed with every star and no captive left; LIVES
# gives the store more than the one life a fresh store has, for a road that loses one.
function(road_replay_test name)
  cmake_parse_arguments(T "" "LEVEL;SCRIPT;WORK;LIVES" "" ${ARGN})
  set(lives "")
  if(T_LIVES)
    set(lives -DLIVES=${T_LIVES} -DLIVES_SET=$<TARGET_FILE:store_set>)
  endif()
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:rollivan> -DLEVEL=${T_LEVEL} ${lives}
                   -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/levels/${T_SCRIPT}
                   -DWORK=${CMAKE_BINARY_DIR}/level_runs/${T_WORK}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/replay_level.cmake)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
endfunction()

# Level 5: a ball that flies over the lever drops into the shaft under the second lift;
# the knock has thrown the lever for good, so the lift keeps running and the ball can
# jump back out while it is up, instead of being shut in under a lift stopped half way.
ball_ends_up_at_test(level05_ball_in_the_lift_shaft_jumps_out LEVEL 5 SECONDS 14 MINX 20 MAXX 33.5 MINY 7
                     SCRIPT level05_shaft_escape.txt WORK shaft05)

# Levels 6 and 13: a falling platform or a trap plank never comes back, so each spans a dip
# with a slope out, not a bottomless pit. A ball that rides a falling platform down instead
# of jumping off it climbs out on the far side and still finishes with every star (over a
# pit it was revived at the checkpoint before it with the platform gone, and shut out).
foreach(fall level06_falls_into_the_second_dip level13_falls_into_the_dip)
  string(SUBSTRING ${fall} 5 2 nn)
  math(EXPR n "${nn}")
  road_replay_test(${fall}_and_climbs_out LEVEL ${n} SCRIPT ${fall}.txt WORK ${fall})
endforeach()

# Level 6: the falling step up to the second star's ledge never comes back, so a stone step
# under the ledge's near end is the slow way up: a ball that leaves the falling step without
# the hop up climbs that way and still finishes with every star.
road_replay_test(level06_ball_that_leaves_the_falling_step_climbs_the_stone_step LEVEL 6
                 SCRIPT level06_leaves_the_falling_step_without_the_hop_up.txt WORK falling_step06)

# Level 6: the third star, over the last falling platform's far side, is in reach of a hop from
# the ground there; a ball that rode the platform down and rolled on to the shut door hops the
# tipping bridge's dip back to the left, takes the star and still finishes.
road_replay_test(level06_ball_that_misses_the_third_star_comes_back_for_it LEVEL 6
                 SCRIPT level06_misses_the_third_star_and_comes_back.txt WORK third_star06)

# Level 35: the star over the falling platform is taken whichever way the ball leaves it.
# The platform never comes back, so the star is low enough to take with a jump from the
# ledge under it (a ball that rolls off without hopping comes back for it); and it lies in
# the middle of the hops off it, so a hasty hop from a ball still bouncing on the platform
# takes it too (further on, that hop flew over it and the run ended at the shut door).
foreach(road "level35_ball_that_leaves_the_falling_platform_takes_the_star_from_the_ledge=leaves_the_falling_platform_without_the_star"
             "level35_hasty_hop_off_the_falling_platform_takes_the_star=hasty_hop_off_the_falling_platform")
  string(REPLACE "=" ";" parts ${road})
  list(GET parts 0 name)
  list(GET parts 1 script)
  road_replay_test(${name} LEVEL 35 SCRIPT level35_${script}.txt WORK ${script}35)
endforeach()

# Level 15: a ball that misses a jump for a star drops into a pool and swims out on the far
# shore; it goes back for the star and still finishes with every star. The first star is in
# reach of a hop to the left from the far shore, the third is climbed back to by a low pier
# (both stood out of reach of a ball in the pool's water or on its far shore: dead ends).
foreach(road misses_the_raft_jump_and_hops_back misses_the_high_pier_and_climbs_back)
  road_replay_test(level15_ball_that_${road}_for_the_star LEVEL 15 SCRIPT level15_${road}_for_the_star.txt WORK ${road}15)
endforeach()

# Levels 34, 35, 36: the chasm each crosses late on can be jumped back from its far side, so a
# ball that reached the shut door without a star or a captive can go back for it (on 35 and 36
# a slope straight after the far edge threw a ball rolling back over the chasm before it could
# jump). Each case: level, the road's script, seconds, and the box on the near side it ends in.
foreach(road "34 mine_shaft 64 180 191 4" "35 last_chasm 57 225 237 8" "36 shelf_chasm 62 300 319 7")
  string(REPLACE " " ";" f "${road}")
  list(GET f 0 n)
  list(GET f 1 what)
  list(GET f 2 seconds)
  list(GET f 3 minx)
  list(GET f 4 maxx)
  list(GET f 5 miny)
  ball_ends_up_at_test(level${n}_ball_jumps_back_over_the_${what} LEVEL ${n} SECONDS ${seconds}
                       MINX ${minx} MAXX ${maxx} MINY ${miny}
                       SCRIPT level${n}_jumps_back_over_the_${what}.txt WORK back_over_the_${what}${n})
endforeach()

# Level 19: the stone over the snake's pen stops above the snake; pounding to the floor it
# pressed the snake down through the ground, and the pen stood empty.
add_test(NAME level19_snake_stays_in_its_pen
         COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:rollivan> -DLEVEL=19 -DSECONDS=20 -DCLASS=SnakeEnemy -DMINY=4.3
                 -DSCRIPT=${CMAKE_SOURCE_DIR}/assets/levels/solutions/level19.txt
                 -DWORK=${CMAKE_BINARY_DIR}/level_runs/snake19
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/enemies_stay_on_their_ground.cmake)
set_tests_properties(level19_snake_stays_in_its_pen PROPERTIES
                     ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 300)

# Level 29: a ball that stops on the first rope bridge drops through it into the spiked dip
# under it and climbs out on the far side (over a chasm it was revived at the start, the
# planks it had touched gone, and could never cross again).
ball_ends_up_at_test(level29_ball_that_drops_through_a_bridge_climbs_out LEVEL 29 SECONDS 14 MINX 58 MAXX 78 MINY 4
                     SCRIPT level29_drops_through_the_first_bridge.txt WORK bridge29)

# Level 32: a ball that stops on the first rope planks drops through them into the spiked
# dip under them and climbs out on the far side (over a chasm it was revived at the checkpoint
# before the planks, the planks it had touched gone, and could never cross again).
ball_ends_up_at_test(level32_ball_that_drops_through_the_planks_climbs_out LEVEL 32 SECONDS 24 MINX 112 MAXX 140 MINY 4
                     SCRIPT level32_drops_through_the_first_planks.txt WORK planks32)

# Level 38: a ball that stops on the first rope bridge drops through it into the spiked dip
# under it and climbs out on the far side, on to the first shelf (over a chasm it was revived
# at the start, the planks it had touched gone, and could never cross again).
ball_ends_up_at_test(level38_ball_that_drops_through_a_bridge_climbs_out LEVEL 38 SECONDS 16 MINX 60 MAXX 100 MINY 4
                     SCRIPT level38_drops_through_the_first_bridge.txt WORK bridge38)

# Level 39: past the crusher a ball that stops on the first rope bridge drops through it into
# the spiked dip under it, climbs out and is thrown onto the first shelf (over a chasm it was
# revived before the bridge, the planks it had touched gone, and could never cross again).
ball_ends_up_at_test(level39_ball_that_drops_through_a_bridge_climbs_out LEVEL 39 SECONDS 20 MINX 85 MAXX 130 MINY 7
                     SCRIPT level39_drops_through_the_first_bridge.txt WORK bridge39)

# Level 39: a ball that stops against the last cage without freeing its captive (a hop onto
# it too early) backs up, takes a run at the cage, frees the captive and still finishes.
road_replay_test(level39_ball_stopped_at_the_last_cage_backs_up_and_frees_it LEVEL 39
                 SCRIPT level39_stops_at_the_last_cage_and_backs_up.txt WORK last_cage39)

# Level 31's rock step: a ball that hops up soon after it stops meets a falling stone; the
# solution, waiting two seconds for both crashes, is past the step unhurt.
foreach(road hasty patient)
  if(road STREQUAL "hasty")
    set(script ${CMAKE_CURRENT_SOURCE_DIR}/levels/level31_hasty_hop_up_the_step.txt)
    set(hearts 2)
  else()
    set(script ${CMAKE_SOURCE_DIR}/assets/levels/solutions/level31.txt)
    set(hearts 3)
  endif()
  add_test(NAME level31_${road}_hop_up_the_first_step
           COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:rollivan> -DLEVEL=31 -DSECONDS=14 -DHEALTH=${hearts} -DMINX=60
                   -DSCRIPT=${script} -DWORK=${CMAKE_BINARY_DIR}/level_runs/step31_${road}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/ball_health_after.cmake)
  set_tests_properties(level31_${road}_hop_up_the_first_step PROPERTIES
                       ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
endforeach()

# The water sandbox: the ball swims both pools, passes the centipedes, the bat and the
# snake, breaks both cages, rolls the crusher box off its ledge and leaves by the exit door alive.
add_test(NAME sandbox_water_played_through
         COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:rollivan> -DMAP=${CMAKE_SOURCE_DIR}/assets/levels/sandbox_water.tmj
                 -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/levels/sandbox_water_run.txt -DSECONDS=30 -DMINX=98
                 -DWORK=${CMAKE_BINARY_DIR}/level_runs/sandbox_water
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/sandbox_water_run.cmake)
set_tests_properties(sandbox_water_played_through PROPERTIES
                     ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 300)

# The playtest table scores a shipped level: the bonus level is won by every careless run,
# its idea comes from docs/levels.md and its time and coins from the solution's run.
add_test(NAME playtest_table_scores_the_bonus_level
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/playtest_table.py $<TARGET_FILE:rollivan>
                 --levels 10 --runs 2 --jobs 2 --work ${CMAKE_BINARY_DIR}/level_runs/playtest)
set_tests_properties(playtest_table_scores_the_bonus_level PROPERTIES
                     ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 300
                     PASS_REGULAR_EXPRESSION "\\| 10 \\(bonus\\) \\| the bonus level \\(\"LEVEL BONUS\"\\) \\| [0-9]+\\.[0-9] s \\| [1-9][0-9,]* \\| 2 of 2 \\| 0 \\| 0 \\|")

# Each shipped level plays its world's music loop (boss arenas too), so the loop goes on
# from one level of a world into the next instead of switching worlds for a moment.
add_test(NAME levels_play_their_worlds_music
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/levels/world_music.py ${CMAKE_SOURCE_DIR}/assets)

# Level 29: a hop off the island pressed while the ball is still in the air from the throw off
# the first bridge's slope is lost; the ball falls into the chasm before the second bridge (it
# used to drop onto the dip's floor beyond it, climb out past the third star and stand at the
# shut door for good). Revived before the first bridge, whose planks have gone, it climbs out of
# that dip onto the island, hops again and still finishes with every star.
road_replay_test(level29_ball_that_misses_the_island_hop_comes_back_for_the_star LEVEL 29 LIVES 2
                 SCRIPT level29_misses_the_island_hop.txt WORK island29)

# Level 26: the raised floor with the second captive is reached only from the pillar on its
# left, so a step under its far end is the way back up: a ball whose jump flies over the
# cage and rolls off that end climbs the step, frees the captive and still finishes with every
# star (before the step it stood at the shut door with the captive caged for good).
road_replay_test(level26_ball_that_jumps_over_the_second_cage_climbs_back_to_it LEVEL 26
                 SCRIPT level26_jumps_over_the_second_cage_and_climbs_back.txt WORK second_cage26)
