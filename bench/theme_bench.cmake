# Start-up cost of the theme: Theme::standard() and applyTo, and the colour maths they avoid by
# reading the scheme made at build time (run by hand: build/bench/theme_bench).
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets)
add_executable(theme_bench ${CMAKE_CURRENT_LIST_DIR}/theme_bench.cpp)
target_link_libraries(theme_bench PRIVATE mosalint_app Qt6::Widgets benchmark::benchmark)
