add_executable(bench_navigation ${CMAKE_CURRENT_LIST_DIR}/navigation_city.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp)
target_link_libraries(bench_navigation PRIVATE platform_navigation benchmark::benchmark)
