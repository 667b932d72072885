add_executable(bench_rivals ${CMAKE_CURRENT_LIST_DIR}/rivals_step.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp)
target_link_libraries(bench_rivals PRIVATE brigade_content benchmark::benchmark)
