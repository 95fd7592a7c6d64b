# Selection speed at the largest grid: a step of the marching ants and a floating piece moved
# one cell, each to the finished repaint, in a 1280 x 720 editor (run by hand:
# build/bench/selection_bench).
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets)
add_executable(selection_bench ${CMAKE_CURRENT_LIST_DIR}/selection_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_bench_main.cpp)
target_link_libraries(selection_bench PRIVATE mosalint_app Qt6::Widgets benchmark::benchmark)
