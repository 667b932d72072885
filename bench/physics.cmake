add_executable(bench_physics ${CMAKE_CURRENT_LIST_DIR}/physics_step.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp)
# Bullet directly as well: the baseline is a bare Bullet world.
target_link_libraries(bench_physics PRIVATE platform_physics PkgConfig::BULLET benchmark::benchmark)
