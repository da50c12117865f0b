# CheckJni.cmake on made-up JVM output: which warnings fail a test and which are the JDK's.
#   cmake -Dchecker=CheckJni.cmake -Dwork=DIR -P CheckJniCases.cmake
file(MAKE_DIRECTORY ${work})
# case name; what the "JVM" prints; 0 if the checker must pass it, 1 if it must fail it
set(cases
  "clean|passed\n|0"
  "ours|WARNING in native method: JNI call made without checking exceptions\n\tat primer.engine.PrimerRenderer.nativeFrame(Native Method)\n|1"
  "the JDK's sound code|WARNING in native method: JNI call made without checking exceptions\n\tat com.sun.media.sound.Platform.nIsBigEndian(Native Method)\n\tat javax.sound.sampled.AudioSystem.getLine(AudioSystem.java:1)\n|0"
  "no stack|WARNING: JNI local refs: 40, exceeds capacity: 32\n|1"
  "a failed check|FAILED: something\n|1")
set(problems "")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 name)
  list(GET parts 1 text)
  list(GET parts 2 want)
  string(MAKE_C_IDENTIFIER "${name}" id)
  file(WRITE ${work}/${id}.txt "${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} "-Dcommand=${CMAKE_COMMAND};-E;cat;${work}/${id}.txt"
                          -P ${checker}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(rc EQUAL 0)
    set(got 0)
  else()
    set(got 1)
  endif()
  if(NOT got EQUAL want)
    string(APPEND problems "${name}: ${got} (want ${want}); ")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
