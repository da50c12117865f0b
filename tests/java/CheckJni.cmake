# Runs a JVM test under -Xcheck:jni and fails it on a JNI warning that comes from the
# project's code. The JDK's own sound code (javax.sound, com.sun.media.sound) makes JNI
# calls that -Xcheck:jni warns about where a sound device exists; a warning whose first
# stack frame is in that code is the JDK's and is let through with a note.
#   cmake -Dcommand=<java;args...> -P CheckJni.cmake
execute_process(COMMAND ${command} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
set(all "${out}${err}")
message("${all}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the JVM ended with ${rc}")
endif()
foreach(fatal "FATAL ERROR" "Exception in thread" "FAILED")
  string(FIND "${all}" "${fatal}" at)
  if(at GREATER -1)
    message(FATAL_ERROR "\"${fatal}\" in the output")
  endif()
endforeach()
# Each warning with the line after it: the first stack frame, when it has one.
string(REGEX MATCHALL "WARNING[^\n]*(\n[ \t]+at [^\n]*)?" warnings "${all}")
set(ours 0)
foreach(w IN LISTS warnings)
  if(w MATCHES "\n[ \t]+at (javax\\.sound\\.|com\\.sun\\.media\\.sound\\.)")
    message("note: the JDK's sound code: ${w}")
  else()
    message("the project's JNI warning: ${w}")
    math(EXPR ours "${ours} + 1")
  endif()
endforeach()
if(ours GREATER 0)
  message(FATAL_ERROR "${ours} JNI warning(s) from the project's code")
endif()
