# Components list the fields that carry their member's own name in the short form
# (FIELD(member)); tools/refactor/field_short_form.py converts any that do not.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME field_short_form
         COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/refactor/field_short_form.py --check src)
