# Reading palette files of 256 colours in every format, and palettes from 40 frames of 2048².
add_executable(palette_bench palette_bench.cpp)
target_link_libraries(palette_bench PRIVATE mosalint_interchange benchmark::benchmark_main)
