# Project file reading and writing. The 2048x2048x40 cases (about 3 GB on disk) run only when
# MOSALINT_BENCH_LARGE_FILE names a scratch file, e.g.
#   MOSALINT_BENCH_LARGE_FILE=/tmp/large.json build/bench/project_io_bench --benchmark_filter=2048
add_executable(project_io_bench project_io_bench.cpp)
target_link_libraries(project_io_bench PRIVATE mosalint_core benchmark::benchmark_main)
