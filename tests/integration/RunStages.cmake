# Runs `arclane ARGS --seed SEED` RUNS times over one data folder (the first run a new player, the later
# ones the same player returning), against the reference servers; every run must end with 0 and print no
# warning or error.
#   RUNS         how many runs (default 2)
#   FIRST_ARGS   the first run's options in place of ARGS (a list; empty: ARGS)
#   EXPECT       texts that every run must print
#   EXPECT_FIRST texts that only the first run must print
#   EXPECT_LAST  texts that only the last run must print
file(REMOVE_RECURSE "${DATA}")
if(NOT RUNS)
  set(RUNS 2)
endif()
math(EXPR last "${RUNS} - 1")
foreach(run RANGE ${last})
  set(args ${ARGS})
  if(run EQUAL 0 AND FIRST_ARGS)
    set(args ${FIRST_ARGS})
  endif()
  execute_process(
    COMMAND "${PROGRAM}" ${args} --seed ${SEED} --content "${CONTENT}" --data "${DATA}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} (${args}) ended with ${rc}\n${out}\n${err}")
  endif()
  set(expectations ${EXPECT})
  if(run EQUAL 0)
    list(APPEND expectations ${EXPECT_FIRST})
  endif()
  if(run EQUAL last)
    list(APPEND expectations ${EXPECT_LAST})
  endif()
  foreach(expected ${expectations})
    string(FIND "${out}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "run ${run} (${args}) did not say \"${expected}\"\n${out}\n${err}")
    endif()
  endforeach()
  string(REGEX MATCH "(^|\n)(warning|error): [^\n]*" flagged "${out}\n${err}")
  if(flagged)
    message(FATAL_ERROR "run ${run} (${args}) logged${flagged}\n${out}\n${err}")
  endif()
endforeach()
file(REMOVE_RECURSE "${DATA}")
