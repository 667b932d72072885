add_executable(bench_boards ${CMAKE_CURRENT_LIST_DIR}/boards_scores.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp)
target_link_libraries(bench_boards PRIVATE brigade_game benchmark::benchmark)
