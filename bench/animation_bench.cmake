# Animation speed at the largest document (40 frames of 2048 x 2048) in a 1280 x 720 editor: the
# pre-render before playback, one thumbnail, a strip rebuild, a playback tick, and a pencil drag
# with the strip keeping its picture up to date; and the strip and the editor with up to 100,000
# one-cell frames (run by hand: build/bench/animation_bench).
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets)
add_executable(animation_bench ${CMAKE_CURRENT_LIST_DIR}/animation_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_bench_main.cpp)
target_link_libraries(animation_bench PRIVATE mosalint_app Qt6::Widgets benchmark::benchmark)
