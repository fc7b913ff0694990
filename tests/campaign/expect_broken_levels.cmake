execute_process(
  COMMAND ${CLI} levels check --levels ${FIXTURES}/broken-levels.json
          --solutions ${FIXTURES}/broken-solutions.json --json
  RESULT_VARIABLE exit_code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT exit_code EQUAL 1)
  message(FATAL_ERROR "levels check exited ${exit_code}, not 1: ${output}${errors}")
endif()
foreach(expected
    "the reference solution does not pass (failing: L1)"
    "the board passes before the player does anything"
    "but a fixed level only lets the player change values and colours"
    "no reference solution"
    "the instructions give the answer away: \\\"470 ohms\\\""
    "the wrong answer \\\"nothing at all\\\" passes"
    "no wrong answer is kept to try"
    "the level opens the same board as level 1")
  string(FIND "${output}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "levels check did not report \"${expected}\":\n${output}")
  endif()
endforeach()
