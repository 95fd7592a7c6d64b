# Start-up time under X: the editor beside a bare Qt Widgets window, from exec to the window
# mapped, each start with empty per-user folders of its own (run by hand on an X server of its
# own):
#   Xvfb :77 & DISPLAY=:77 QT_QPA_PLATFORM=xcb build/bench/start_bench 21 build/src/host/mosalint \
#     build/bench/bare_window
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets)
find_package(X11)
add_executable(bare_window ${CMAKE_CURRENT_LIST_DIR}/bare_window.cpp)
target_link_libraries(bare_window PRIVATE Qt6::Widgets)
if(X11_FOUND)
  add_executable(start_bench ${CMAKE_CURRENT_LIST_DIR}/start_bench.cpp)
  target_link_libraries(start_bench PRIVATE X11::X11)
endif()
