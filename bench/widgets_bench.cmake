# Widget kit speed: the colour picker's slider, a drag step to its repaint and a new track picture
# (run by hand: build/bench/widgets_bench).
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets)
add_executable(widgets_bench ${CMAKE_CURRENT_LIST_DIR}/widgets_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_bench_main.cpp)
target_link_libraries(widgets_bench PRIVATE mosalint_app Qt6::Widgets benchmark::benchmark)
