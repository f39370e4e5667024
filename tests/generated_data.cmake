# Files written by the scripts in tools/gen are exactly what their scripts write today:
# an edit by hand, or a script change without a rerun, fails here.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
file(GLOB GENERATORS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen/*.py)
foreach(script ${GENERATORS})
  get_filename_component(name ${script} NAME_WE)
  if(NOT name STREQUAL "generated")  # the shared helper, not a generator
    add_test(NAME gen.${name}.check COMMAND ${Python3_EXECUTABLE} ${script} --check)
  endif()
endforeach()
