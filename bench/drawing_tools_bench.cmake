# Drawing tools at the largest grid in a 1280 x 720 editor: a shape's preview step and a 16-cell
# round brush's drag step, each from the drag event to the finished repaint (run by hand:
# build/bench/drawing_tools_bench). The commit of a filled ellipse is in core_bench.
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets)
add_executable(drawing_tools_bench ${CMAKE_CURRENT_LIST_DIR}/drawing_tools_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_bench_main.cpp)
target_link_libraries(drawing_tools_bench PRIVATE mosalint_app Qt6::Widgets benchmark::benchmark)
