# The shipped sound kit is exactly what tools/synth_sounds renders, and sounds clean
# (no clipping, DC, end clicks or loop-point jumps).
add_test(NAME synth_sounds.check COMMAND synth_sounds --check ${PROJECT_SOURCE_DIR}/assets/audio)
