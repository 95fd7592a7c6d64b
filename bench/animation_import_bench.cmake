# Animated import: an animated GIF of 40 frames of 512 x 512 (made with the GIF export) read and
# turned into frames at its own size, and Qt's decoding of it alone, which is most of the cost.
add_executable(animation_import_bench ${CMAKE_CURRENT_LIST_DIR}/animation_import_bench.cpp)
target_link_libraries(animation_import_bench PRIVATE mosalint_animation_export
  benchmark::benchmark_main)
