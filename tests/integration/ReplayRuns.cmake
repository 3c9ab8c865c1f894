# Runs `arclane ARGS --seed SEED` twice, each over a new data folder, and requires both runs to have played
# alike: the same state trace ("stage trace: ..."), the same settlement lines, the same account of the hub's
# battles ("hub: ...", frames included) and the same "FIGHT_RESULT" request bodies, byte for byte, but for what the server and the clock give (the token, the timestamps, the
# player id and the battle id). With OTHER_SEED a third run with that seed must differ somewhere.
#   PROGRAM, CONTENT  the program and its content folder
#   DATA              a folder for the runs' data folders (removed before and after)
#   SEED              the seed of the two runs
#   OTHER_SEED        optional (empty: none): a seed whose run must differ from the first
#   ARGS              the scenario's options (a list; empty for the default run)
#   BODIES            ON: the runs must send at least one "FIGHT_RESULT" body (the online scenarios)
#   RC                the exit code every run must end with (empty: 0)
if(RC STREQUAL "")
  set(RC 0)
endif()
file(REMOVE_RECURSE "${DATA}")
# The client logs each request body it sends (tokens masked); a test aid the settings switch on. Bodies and
# the hub's state trace are printed at the debug level.
set(ENV{ARCLANE_REQUEST_LOG_BODIES} "true")
set(ENV{ARCLANE_LOG_LEVEL} debug)

# Runs one seed over a new data folder; sets `${var}` to the run's battle lines, one per line.
function(replay_run var seed folder)
  execute_process(
    COMMAND "${PROGRAM}" ${ARGS} --seed ${seed} --content "${CONTENT}" --data "${DATA}/${folder}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL RC)
    message(FATAL_ERROR "the run with seed ${seed} (${ARGS}) ended with ${rc}, not ${RC}\n${out}\n${err}")
  endif()
  string(REGEX MATCHALL "arclane: (stage trace|settlement|hub): [^\n]*" battle "${out}")
  list(LENGTH battle count)
  if(count EQUAL 0)
    message(FATAL_ERROR "the run with seed ${seed} (${ARGS}) printed no state trace\n${out}\n${err}")
  endif()
  # The bodies as sent; the URL before them names the server's port, which differs from run to run.
  string(REGEX MATCHALL "postData:{[^\n]*\"opType\":\"FIGHT_RESULT\"[^\n]*" bodies "${out}\n${err}")
  set(kept "")
  foreach(body IN LISTS bodies)
    string(REGEX REPLACE "\"timestamp\":[0-9]+" "\"timestamp\":_" body "${body}")
    string(REGEX REPLACE "\"(token|playerID|battle_id)\":\"[^\"]*\"" "\"\\1\":_" body "${body}")
    list(APPEND kept "${body}")
  endforeach()
  list(LENGTH kept sent)
  if(BODIES AND sent EQUAL 0)
    message(FATAL_ERROR "the run with seed ${seed} (${ARGS}) sent no FIGHT_RESULT body\n${out}\n${err}")
  endif()
  list(APPEND battle ${kept})
  list(JOIN battle "\n" text)
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

replay_run(first ${SEED} first)
replay_run(second ${SEED} second)
if(NOT first STREQUAL second)
  file(WRITE "${DATA}/first.txt" "${first}\n")
  file(WRITE "${DATA}/second.txt" "${second}\n")
  execute_process(COMMAND diff "${DATA}/first.txt" "${DATA}/second.txt" OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "two runs with seed ${SEED} (${ARGS}) played otherwise:\n${difference}\n"
                      "first run:\n${first}")
endif()
if(NOT OTHER_SEED STREQUAL "")
  replay_run(other ${OTHER_SEED} other)
  if(other STREQUAL first)
    message(FATAL_ERROR "seeds ${SEED} and ${OTHER_SEED} (${ARGS}) played alike:\n${first}")
  endif()
endif()
file(REMOVE_RECURSE "${DATA}")
