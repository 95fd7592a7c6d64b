# Copying a piece to the clipboard and pasting a screenshot from another program.
add_executable(clipboard_bench clipboard_bench.cpp)
target_link_libraries(clipboard_bench PRIVATE mosalint_interchange benchmark::benchmark_main)
