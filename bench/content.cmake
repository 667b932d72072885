add_executable(bench_level_start ${CMAKE_CURRENT_LIST_DIR}/level_start.cpp)
target_link_libraries(bench_level_start PRIVATE brigade_content benchmark::benchmark)
