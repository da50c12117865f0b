# One script through the primer program and through the Java launcher (libprimer.so in a
# JVM under -Xcheck:jni, a Brisel class that keeps what it is given): the traces must be
# the same line for line.
foreach(run driver java)
  file(REMOVE ${work}/${run}.settings ${work}/${run}.trace)
endforeach()
file(MAKE_DIRECTORY ${work})
set(common --headless --assets ${assets} --seed 7 --script ${script})
execute_process(COMMAND ${primer} ${common} --settings ${work}/driver.settings
                        --trace ${work}/driver.trace
                RESULT_VARIABLE driver_result)
execute_process(COMMAND ${java} -Xcheck:jni -Djava.library.path=${libdir} -cp ${classpath}
                        primer.launcher.PrimerLauncher ${common} --settings ${work}/java.settings
                        --trace ${work}/java.trace
                RESULT_VARIABLE java_result OUTPUT_VARIABLE java_out ERROR_VARIABLE java_out)
if(NOT driver_result EQUAL 0 OR NOT java_result EQUAL 0)
  message(FATAL_ERROR "exit codes: primer ${driver_result}, launcher ${java_result}\n${java_out}")
endif()
if(java_out MATCHES "WARNING|FATAL ERROR|Exception")
  message(FATAL_ERROR "the JVM complained:\n${java_out}")
endif()
file(STRINGS ${work}/driver.trace driver_lines ENCODING UTF-8)
file(STRINGS ${work}/java.trace java_lines ENCODING UTF-8)
list(LENGTH driver_lines n)
if(n LESS 50)
  message(FATAL_ERROR "the driver's trace is too short to prove anything (${n} lines)")
endif()
if(NOT driver_lines STREQUAL java_lines)
  foreach(i RANGE ${n})
    list(GET driver_lines ${i} a)
    list(GET java_lines ${i} b)
    if(NOT a STREQUAL b)
      message(FATAL_ERROR "traces part at line ${i}:\n  primer:   ${a}\n  launcher: ${b}")
    endif()
  endforeach()
  message(FATAL_ERROR "the launcher's trace differs in length")
endif()
