# Runs each suite with an empty HOME (and no XDG_DATA_HOME) and fails when
# anything appeared in that folder.
file(REMOVE_RECURSE "${HOME_DIR}")
file(MAKE_DIRECTORY "${HOME_DIR}")
string(REPLACE "|" ";" suites "${SUITES}")
foreach(suite ${suites})
  execute_process(
    COMMAND env -u XDG_DATA_HOME "HOME=${HOME_DIR}" "${suite}" "--gtest_filter=${FILTER}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${suite} failed (${result}):\n${output}")
  endif()
  file(GLOB_RECURSE left LIST_DIRECTORIES true "${HOME_DIR}/*" "${HOME_DIR}/.*")
  if(left)
    string(REPLACE ";" "\n  " shown "${left}")
    message(FATAL_ERROR "${suite} wrote into the home folder:\n  ${shown}")
  endif()
endforeach()
file(REMOVE_RECURSE "${HOME_DIR}")
