# Installs the build into a fresh prefix and plays a headless level from
# there, with nothing pointing the game at the source tree: the installed
# program must find its own resources. Given no input, the run says first
# that the autopilot plays, and the level is played to its end.
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -P InstallTest.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
set(PREFIX "${WORK_DIR}/prefix")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}" RESULT_VARIABLE status
                OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(file bin/brigade share/applications/brigade.desktop share/icons/hicolor/256x256/apps/brigade.png
             share/brigade/resources/LevelsData.json share/brigade/resources/Sounds/Pop0.wav)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=BRIGADE_RESOURCES
                        "${PREFIX}/bin/brigade" --headless --seed 2 --data-dir "${WORK_DIR}/data"
                WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "^no input given: the autopilot plays"
   OR NOT out MATCHES "\nresult: (level complete|game over); " OR err MATCHES "\\[error\\]")
  message(FATAL_ERROR "the installed game did not play: ${status}\n${out}\n${err}")
endif()
execute_process(COMMAND "${PREFIX}/bin/brigade" --version OUTPUT_VARIABLE version)
if(NOT version MATCHES "^brigade [0-9]+\\.[0-9]+\\.[0-9]+")
  message(FATAL_ERROR "--version printed: ${version}")
endif()
