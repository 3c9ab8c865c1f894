# Plays the way a player gains and flies another fighter, over one data folder against the reference game
# server the program starts: hub runs of the bot (`arclane --stages N`, one run per entry of HUB), which
# exchange the fighter pieces the battles dropped for fighters and choose the fighter for the next battle,
# then one `arclane --stage STAGE` flown by the pilot with the fighter last chosen.
#   HUB         the stage count of each hub run (a list)
#   STAGE       the stage the pilot flies last
#   SEED        the seed of every run
#   EXPECT_HUB  texts the hub runs must print, taken together
#   EXPECT      texts the pilot's flight must print
#   No run may print an error or a warning line.
file(REMOVE_RECURSE "${DATA}")
function(roster_run label)
  execute_process(
    COMMAND "${PROGRAM}" ${ARGN} --seed ${SEED} --content "${CONTENT}" --data "${DATA}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${label} (${ARGN}) ended with ${rc}\n${out}\n${err}")
  endif()
  foreach(stream out err)
    if("${${stream}}" MATCHES "(^|\n)(error|warning)[^\n]*")
      message(FATAL_ERROR "${label} (${ARGN}) printed \"${CMAKE_MATCH_0}\"\n${out}\n${err}")
    endif()
  endforeach()
  set(run_out "${out}" PARENT_SCOPE)
endfunction()
set(hubOut "")
foreach(stages IN LISTS HUB)
  roster_run("the hub run" --stages ${stages})
  string(APPEND hubOut "${run_out}")
endforeach()
foreach(expected IN LISTS EXPECT_HUB)
  string(FIND "${hubOut}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the hub runs did not say \"${expected}\"\n${hubOut}")
  endif()
endforeach()
roster_run("the flight" --stage ${STAGE})
foreach(expected IN LISTS EXPECT)
  string(FIND "${run_out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the flight did not say \"${expected}\"\n${run_out}")
  endif()
endforeach()
file(REMOVE_RECURSE "${DATA}")
