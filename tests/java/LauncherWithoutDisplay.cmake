# The launcher with no display and nothing to play: exit 1, one line on standard error,
# nothing on standard output.
#   cmake -Djava=... -Dlibdir=... -Dclasspath=... -Dassets=... -P LauncherWithoutDisplay.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        ${java} -Djava.library.path=${libdir} -cp ${classpath}
                        primer.launcher.PrimerLauncher --assets ${assets}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(STRIP "${err}" err)
string(REGEX MATCHALL "\n" breaks "${err}")
list(LENGTH breaks extra)
if(NOT rc EQUAL 1 OR NOT out STREQUAL "" OR NOT extra EQUAL 0
   OR NOT err MATCHES "^primer launcher: no display")
  message(FATAL_ERROR "exit ${rc}, standard output [${out}], standard error [${err}]")
endif()
