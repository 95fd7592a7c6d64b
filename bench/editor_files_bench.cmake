# Reading and writing projects from the editor, the way a user does: the file chosen in the dialog
# to the first repaint of the loaded canvas, and the path chosen to the save written (run by hand:
# build/bench/editor_files_bench). The 2048x2048x40 load runs only when MOSALINT_BENCH_LARGE_FILE
# names such a project (project_io_bench writes one).
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets)
add_executable(editor_files_bench ${CMAKE_CURRENT_LIST_DIR}/editor_files_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_bench_main.cpp)
target_link_libraries(editor_files_bench PRIVATE mosalint_app Qt6::Widgets benchmark::benchmark)
