# The full city under its stress load; see fullcity_step.cpp.
add_executable(bench_fullcity ${CMAKE_CURRENT_LIST_DIR}/fullcity_step.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp)
# Bullet directly as well: the baseline is a bare Bullet world.
target_link_libraries(bench_fullcity PRIVATE brigade_content PkgConfig::BULLET benchmark::benchmark)
