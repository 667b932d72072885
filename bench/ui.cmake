add_executable(bench_ui ${CMAKE_CURRENT_LIST_DIR}/ui_frame.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp)
target_link_libraries(bench_ui PRIVATE platform_ui benchmark::benchmark)
