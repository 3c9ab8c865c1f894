# Runs `arclane --offline --stage STAGE` over a fresh data folder and checks its exit code and output.
#   RUNS      how many runs over the same data folder (default 1)
#   SEEDS     the seed of each run (a list as long as RUNS; the last one repeats)
#   FRAMES    the frame budget of each run
#   RC        the exit code every run must end with
#   EXPECT    texts that every run must print
#   EXPECT_LAST  texts that only the last run must print
#   SAME      ON: every run's state trace and settlement must be the same lines as the first run's
#   FRESH     ON: every run starts from an empty data folder (a new player each time)
file(REMOVE_RECURSE "${DATA}")
if(NOT RUNS)
  set(RUNS 1)
endif()
math(EXPR last "${RUNS} - 1")
list(LENGTH SEEDS seedCount)
set(firstLines "")
foreach(run RANGE ${last})
  if(FRESH)
    file(REMOVE_RECURSE "${DATA}")
  endif()
  if(run LESS seedCount)
    list(GET SEEDS ${run} seed)
  endif()
  execute_process(
    COMMAND "${PROGRAM}" --offline --stage ${STAGE} --frames ${FRAMES} --seed ${seed} --content "${CONTENT}"
            --data "${DATA}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL RC)
    message(FATAL_ERROR "run ${run} (seed ${seed}) ended with ${rc}, not ${RC}\n${out}\n${err}")
  endif()
  set(expectations ${EXPECT})
  if(run EQUAL last)
    list(APPEND expectations ${EXPECT_LAST})
  endif()
  foreach(expected ${expectations})
    string(FIND "${out}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "run ${run} (seed ${seed}) did not say \"${expected}\"\n${out}\n${err}")
    endif()
  endforeach()
  # The battle's own lines: the state trace and the settlement (the loading times are the machine's).
  string(REGEX MATCHALL "arclane: (stage trace|settlement): [^\n]*" lines "${out}")
  if(run EQUAL 0)
    set(firstLines "${lines}")
  elseif(SAME AND NOT lines STREQUAL firstLines)
    message(FATAL_ERROR "run ${run} (seed ${seed}) flew otherwise than the first run\n"
                        "first: ${firstLines}\nthis:  ${lines}")
  endif()
endforeach()
file(REMOVE_RECURSE "${DATA}")
