# The shipped sound kit is exactly what tools/synth_sounds renders, and sounds clean
# (no clipping, DC, end clicks or loop-point jumps).
add_test(NAME synth_sounds.check COMMAND synth_sounds --check ${PROJECT_SOURCE_DIR}/assets/audio)
# Rendering the kit unoptimised takes half a minute; optimised it takes seconds, and the
# tool's output is the same at every optimisation level.
set_property(TARGET synth_sounds APPEND PROPERTY COMPILE_OPTIONS -O2)
