# One table of scripts through the primer program and through the Java launcher: both take
# the same lines and refuse the same ones, with the same exit code and the same message
# (after the program's own name), and a script both take gives the same trace. A long
# script plays in a small heap: the launcher streams the file as the program does.
#
# Each case: a name, the script as printf %b writes it, the exit code, and a regular
# expression its one error line must match (empty for a script that runs).
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
string(REPEAT "x" 300 long_word)
set(cases
    "byte order mark|\\xEF\\xBB\\xBFwait 0.1\\nprobe 4|0|"
    "line ends in CRLF|wait 0.1\\r\\ntap 10 10\\r\\nprobe 4\\r\\n|0|"
    "comments, blanks, no last line end|# a\\n\\n  wait 0.5 # half\\n\\ttap 512 377\\nprobe 4|0|"
    "every input command|down 5 5 3\\nmove 6 6 3\\nup 6 6 3\\ndown 1 1\\ncancel 1 1\\ndrag 400 700 100 700 0.2\\nkey back\\napp background\\napp foreground\\nscene 3\\nwait 0.1|0|"
    "not a number|wait NaN|2|^s.script:1: bad number \"NaN\"$"
    "infinity|tap Infinity 1|2|^s.script:1: bad number \"Infinity\"$"
    "hex number|tap 0x10 5|2|^s.script:1: bad number \"0x10\"$"
    "a NUL in a number|wait 0.5\\nwait 1\\0|2|^s.script:2: "
    "negative touch id|down 1 1 -1|2|^s.script:1: "
    "wait past the bound|wait 1000001|2|^s.script:1: wait seconds must be from 0 to 1000000"
    "wait that overflowed|wait 40000000|2|^s.script:1: wait seconds must be from 0 to 1000000"
    "an exponent|wait 1e3|2|^s.script:1: bad number \"1e3\"$"
    "unknown command after good ones|wait 0.1\\ntapp 1 2|2|^s.script:2: unknown command \"tapp\"$"
    "a long word is cut|${long_word}|2|^s.script:1: unknown command \"x+\\.\\.\\.\"$"
    "an escape sequence is shown as bytes|\\x1bcred|2|^s.script:1: unknown command \"\\\\x1Bcred\"$"
    "bytes that are not UTF-8|wait \\xFF|2|^s.script:1: bad number \"\\\\xFF\"$"
    "a missing file|-|2|^primer: cannot read script .*missing.script: No such file or directory$")

# Runs one program on the script; sets <run>_code, <run>_err (the launcher's name made the
# program's) and leaves <run>.trace.
function(run_both script)
  set(common --headless --assets ${assets} --seed 3 --script ${script})
  file(REMOVE ${work}/primer.trace ${work}/launcher.trace ${work}/primer.settings
       ${work}/launcher.settings)
  execute_process(COMMAND ${primer} ${common} --settings ${work}/primer.settings
                          --trace ${work}/primer.trace
                  RESULT_VARIABLE code ERROR_VARIABLE err TIMEOUT 60)
  set(primer_code ${code} PARENT_SCOPE)
  string(STRIP "${err}" err)
  set(primer_err "${err}" PARENT_SCOPE)
  execute_process(COMMAND ${java} -Xcheck:jni -Xmx${heap} -Djava.library.path=${libdir}
                          -cp ${classpath} primer.launcher.PrimerLauncher ${common}
                          --settings ${work}/launcher.settings --trace ${work}/launcher.trace
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(out MATCHES "WARNING|FATAL ERROR|Exception" OR err MATCHES "Exception|OutOfMemory")
    message(FATAL_ERROR "${script}: the JVM complained:\n${out}\n${err}")
  endif()
  set(launcher_code ${code} PARENT_SCOPE)
  string(STRIP "${err}" err)
  string(REGEX REPLACE "^primer launcher: " "primer: " err "${err}")
  set(launcher_err "${err}" PARENT_SCOPE)
endfunction()

set(heap 64m)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(LENGTH fields n)
  list(GET fields 0 name)
  list(GET fields 1 text)
  list(GET fields 2 want)
  set(pattern "")
  if(n GREATER 3)
    list(GET fields 3 pattern)
  endif()
  set(script ${work}/s.script)
  if(name STREQUAL "a missing file")
    set(script ${work}/missing.script)
  else()
    execute_process(COMMAND printf "%b" "${text}" OUTPUT_FILE ${script})
  endif()
  # Error lines name the script as given; without the work folder they read s.script.
  run_both(${script})
  string(REPLACE "${work}/" "" primer_err "${primer_err}")
  string(REPLACE "${work}/" "" launcher_err "${launcher_err}")
  if(NOT primer_code EQUAL want OR NOT launcher_code EQUAL want)
    message(FATAL_ERROR "${name}: exit codes primer ${primer_code}, launcher ${launcher_code}, "
                        "not ${want}\n  primer:   ${primer_err}\n  launcher: ${launcher_err}")
  endif()
  if(NOT primer_err STREQUAL launcher_err)
    message(FATAL_ERROR "${name}: the messages differ\n  primer:   ${primer_err}\n"
                        "  launcher: ${launcher_err}")
  endif()
  if(want EQUAL 0)
    if(NOT primer_err STREQUAL "")
      message(FATAL_ERROR "${name}: said something: ${primer_err}")
    endif()
    file(READ ${work}/primer.trace primer_trace)
    file(READ ${work}/launcher.trace launcher_trace)
    if(primer_trace STREQUAL "" OR NOT primer_trace STREQUAL launcher_trace)
      message(FATAL_ERROR "${name}: the traces differ (or are empty)")
    endif()
  else()
    if(primer_err MATCHES "\n" OR NOT primer_err MATCHES "${pattern}")
      message(FATAL_ERROR "${name}: wants one line matching ${pattern}, got:\n${primer_err}")
    endif()
    if(EXISTS ${work}/primer.trace OR EXISTS ${work}/launcher.trace)
      message(FATAL_ERROR "${name}: a refused script left a trace behind")
    endif()
  endif()
endforeach()

# Some 40 MiB of script in a 32 MiB heap: only a reader that streams the file gets through.
execute_process(COMMAND yes "# a comment line of a hundred bytes with its line end, many times over, to make a long script......"
                COMMAND head -c 42000000 OUTPUT_FILE ${work}/long.script)
file(APPEND ${work}/long.script "wait 0.1\nprobe 4\n")
set(heap 32m)
run_both(${work}/long.script)
if(NOT primer_code EQUAL 0 OR NOT launcher_code EQUAL 0)
  message(FATAL_ERROR "a long script: exit codes primer ${primer_code}, launcher ${launcher_code}\n"
                      "${launcher_err}")
endif()
file(READ ${work}/primer.trace primer_trace)
file(READ ${work}/launcher.trace launcher_trace)
if(NOT primer_trace STREQUAL launcher_trace)
  message(FATAL_ERROR "a long script: the traces differ")
endif()
