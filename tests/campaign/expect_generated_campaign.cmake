# Runs scripts/build-levels into OUT with the built voltwork-cli and compares both files with the
# ones in resources/.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env VOLTWORK_CLI=${CLI} VOLTWORK_LEVELS_OUT=${OUT}
          python3 ${ROOT}/scripts/build-levels
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "scripts/build-levels failed: ${errors}")
endif()
foreach(name levels.json level-solutions.json)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${ROOT}/resources/${name}
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "resources/${name} is not what scripts/build-levels writes: run it and commit")
  endif()
endforeach()
