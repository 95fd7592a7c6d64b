# PNG export and picture resizing at the largest sizes.
add_executable(interchange_bench interchange_bench.cpp)
target_link_libraries(interchange_bench PRIVATE mosalint_interchange benchmark::benchmark_main)
