# Frames of the windowed game; needs a display (run under xvfb-run).
if(TARGET brigade_render)
  add_executable(bench_render ${CMAKE_CURRENT_LIST_DIR}/render_frame.cpp ${PROJECT_SOURCE_DIR}/src/app/FreeCamera.cpp)
  target_link_libraries(bench_render PRIVATE brigade_render brigade_content benchmark::benchmark)
endif()
