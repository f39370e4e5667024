# Our levels are real Tiled maps: Tiled's own renderer draws the sandbox level.
find_program(TMXRASTERIZER tmxrasterizer)
if(TMXRASTERIZER)
  add_test(NAME tiled_renders_sandbox
           COMMAND ${CMAKE_COMMAND} -DTOOL=${TMXRASTERIZER} -DMAP=${CMAKE_SOURCE_DIR}/assets/levels/sandbox.tmj
                   -DOUT=${CMAKE_BINARY_DIR}/sandbox_tiled.png -DWIDTH=1152 -DHEIGHT=256
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/player/rasterize_map.cmake)
  set_tests_properties(tiled_renders_sandbox PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
