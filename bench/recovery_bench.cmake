# A recovery copy of the unsaved work: the cell copy on the UI thread (the only UI-thread part),
# and the worker's two parts, making the copy's memory and writing the file. The 2048x2048x40
# cases (a copy of about 3 GB) run only when MOSALINT_BENCH_LARGE_RECOVERY names a scratch
# folder, e.g.
#   MOSALINT_BENCH_LARGE_RECOVERY=/tmp/recovery build/bench/recovery_bench --benchmark_filter=2048
add_executable(recovery_bench ${CMAKE_CURRENT_LIST_DIR}/recovery_bench.cpp)
target_link_libraries(recovery_bench PRIVATE mosalint_app benchmark::benchmark)
