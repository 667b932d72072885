add_executable(bench_engine ${CMAKE_CURRENT_LIST_DIR}/engine_frame.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp)
target_link_libraries(bench_engine PRIVATE platform_core benchmark::benchmark)
