# Runs `arclane ARGS` over the sample content and a fresh data folder and requires the exit code RC.
#   PROGRAM, CONTENT, DATA  the program, its content folder and a data folder (removed before and after)
#   ARGS                    the run's options, separated by spaces
#   RC                      the exit code the run must end with
separate_arguments(args UNIX_COMMAND "${ARGS}")
file(REMOVE_RECURSE "${DATA}")
execute_process(
  COMMAND "${PROGRAM}" ${args} --content "${CONTENT}" --data "${DATA}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL RC)
  message(FATAL_ERROR "arclane ${ARGS} ended with ${rc}, not ${RC}\n${out}\n${err}")
endif()
file(REMOVE_RECURSE "${DATA}")
