# Canvas speed at the largest grid: a pencil drag event and a wheel-zoom step, each from the input
# event to the finished repaint, and with the onion skin on a drag step and a move to the next
# frame, in a 1280 x 720 editor (run by hand: build/bench/canvas_bench).
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets)
add_executable(canvas_bench ${CMAKE_CURRENT_LIST_DIR}/canvas_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_bench_main.cpp)
target_link_libraries(canvas_bench PRIVATE mosalint_app Qt6::Widgets benchmark::benchmark)
