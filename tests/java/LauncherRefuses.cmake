# The Java launcher stops as the primer program does, with exit code 2 and one line on
# standard error and without reading an input whole: a trace that cannot be written, a
# script that is a folder, an endless one, and a file longer than the bound.
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/folder)
# Sparse: 64 MiB and one byte that take no room on the disk.
file(TOUCH ${work}/long.script)
execute_process(COMMAND truncate -s 67108865 ${work}/long.script RESULT_VARIABLE truncated)
if(NOT truncated EQUAL 0)
  message(FATAL_ERROR "cannot make the long script")
endif()

# Each case: a name, then the flags after the common ones, separated by "|"; then the
# words its one line must contain.
set(cases
    "trace on a full device|--script|${script}|--trace|/dev/full|cannot write trace /dev/full"
    "script is a folder|--script|${work}/folder|--trace|${work}/t|it is a folder"
    "script never ends|--script|/dev/zero|--trace|${work}/t|longer than 64 MiB"
    "script file too long|--script|${work}/long.script|--trace|${work}/t|longer than 64 MiB")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" words "${case}")
  list(POP_FRONT words name)
  list(POP_BACK words expected)
  file(REMOVE ${work}/t)
  execute_process(COMMAND ${java} -Xcheck:jni -Xmx256m -Djava.library.path=${libdir}
                          -cp ${classpath} primer.launcher.PrimerLauncher --headless
                          --assets ${assets} --settings ${work}/settings ${words}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(out MATCHES "WARNING|FATAL ERROR|Exception")
    message(FATAL_ERROR "${name}: the JVM complained:\n${out}")
  endif()
  string(STRIP "${err}" err)
  if(NOT result EQUAL 2)
    message(FATAL_ERROR "${name}: exit ${result}, not 2\n${err}")
  endif()
  if(err MATCHES "\n" OR NOT err MATCHES "^primer launcher: .*${expected}")
    message(FATAL_ERROR "${name}: wants one line with \"${expected}\", got:\n${err}")
  endif()
  if(EXISTS ${work}/t)
    message(FATAL_ERROR "${name}: a bad script left a trace behind")
  endif()
endforeach()
