# Animation export: GIF, animated WebP, APNG and the sprite-sheet PNG of 40 frames (run by hand:
# build/bench/animation_export_bench --benchmark_repetitions=5). The 40 x 2048 x 2048 noise sheet
# (0.67 GB of frames) runs only when MOSALINT_BENCH_LARGE_SHEET is set, the APNG of that noise
# (with the process's peak memory) only when MOSALINT_BENCH_LARGE_APNG is.
add_executable(animation_export_bench ${CMAKE_CURRENT_LIST_DIR}/animation_export_bench.cpp)
target_link_libraries(animation_export_bench PRIVATE mosalint_animation_export
  benchmark::benchmark_main)
