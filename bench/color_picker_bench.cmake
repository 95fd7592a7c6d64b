# The colour picker over a 1280 x 720 editor: a slider drag step to the repaint of the dialog, for
# a thumb-only move and for a hue move that redraws the other two tracks (run by hand:
# build/bench/color_picker_bench).
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets)
add_executable(color_picker_bench ${CMAKE_CURRENT_LIST_DIR}/color_picker_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_bench_main.cpp)
target_link_libraries(color_picker_bench PRIVATE mosalint_app Qt6::Widgets benchmark::benchmark)
