add_executable(bench_flow ${CMAKE_CURRENT_LIST_DIR}/flow_frame.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp)
target_link_libraries(bench_flow PRIVATE brigade_content benchmark::benchmark)
