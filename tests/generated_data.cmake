# Files written by the scripts in tools/gen are exactly what their scripts write today:
# an edit by hand, or a script change without a rerun, fails here. Every generator ends
# in generated.emit (directly or through tiled_map.save), which gives it the --check mode; one that does not would rewrite
# the shipped files when run here, so it fails instead of running.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
file(GLOB GENERATORS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen/*.py)
foreach(script ${GENERATORS})
  get_filename_component(name ${script} NAME_WE)
  # The shared helpers the generators import write nothing themselves.
  if(name STREQUAL "generated" OR name STREQUAL "ui_nodes" OR name STREQUAL "tiled_map" OR name STREQUAL "biome_tiles")
    continue()
  endif()
  file(READ ${script} body)
  if(body MATCHES "from (generated|tiled_map) import")
    add_test(NAME gen.${name}.check COMMAND ${Python3_EXECUTABLE} ${script} --check)
  else()
    add_test(NAME gen.${name}.check COMMAND ${Python3_EXECUTABLE} -c
             "import sys; sys.exit('tools/gen/${name}.py has no --check mode: write its files through generated.emit')")
  endif()
endforeach()
