# Runs the JNI driver in a JVM and checks its exit code and the game's log lines.
# Variables: JAVA, CLASSPATH, MODE, LIBRARY, RESOURCES, DATA, EXPECT (regexes joined by "@@").
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(
  COMMAND ${JAVA} -Xcheck:jni -cp ${CLASSPATH} wftest.JniDriver ${MODE} ${LIBRARY} ${RESOURCES} ${DATA}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 120)
message("${out}")
if(NOT result EQUAL 0)
  message("${err}")
  message(FATAL_ERROR "the JNI driver failed (${result})")
endif()
string(REPLACE "@@" ";" patterns "${EXPECT}")
foreach(pattern IN LISTS patterns)
  if(NOT "${out}${err}" MATCHES "${pattern}")
    message("${err}")
    message(FATAL_ERROR "missing from the game's log: ${pattern}")
  endif()
endforeach()
if("${err}" MATCHES "WARNING in native method")
  message("${err}")
  message(FATAL_ERROR "the JVM's JNI check complained")
endif()
