add_executable(bench_fires ${CMAKE_CURRENT_LIST_DIR}/fires_frame.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp)
target_link_libraries(bench_fires PRIVATE brigade_content benchmark::benchmark)
