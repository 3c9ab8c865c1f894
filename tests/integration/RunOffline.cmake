# Runs `arclane --offline` twice over one data folder: the first run makes a new player and logs in on
# the offline services (a new day: the daily counters reset, the login mission counted, the gem slots
# built), the second continues the stored player on the same day without counting the login again. No
# server may be started in either run.
# The checks follow the player's pseudo id from run to run, so the ids are printed in full.
set(ENV{ARCLANE_LOG_LEVEL} debug)
file(REMOVE_RECURSE "${DATA}")
# The offline services answer no stage entry, so the bot plays only the battle the start-up enters: the new
# player's tutorial battle.
foreach(run first second)
  execute_process(
    COMMAND "${PROGRAM}" --offline --frames 20 --seed 7 --content "${CONTENT}" --data "${DATA}" --demo widgets --demo carousel --demo library
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${run} offline run ended with ${rc}\n${out}\n${err}")
  endif()
  if(run STREQUAL "first")
    set(expectations "offline login answered 1 (a new player)" "offline day: a new day, daily counters reset"
                     "player new, level 1" "settlement: stage 10001 won"
                     "hub: 1 battles entered, 1 settled, 1 back at the hub"
                     "auto-play: played 1 of 1 stages: 10001 (won)")
  else()
    set(expectations "offline login answered 1 (the stored player)" "offline day: the same day"
                     "player returning, level 1" "auto-play: no stage to play; the bot stays off")
  endif()
  foreach(expected ${expectations} "offline: the offline services stand in for the game server; no server started"
                   "free energy left 5, hidden levels left 3" "offline daily missions: 1 x1"
                   "offline gem slots built: 2 in 1 groups" "offline energy " "offline reward: "
                   "fighter 1 level 1 star 0 (in use)"
                   "ran the frame loop headless: 20 frames of "
                   "carousel: opened from the widgets window by a tap: 5 items, centre 2 -> 3 by the right button; preview player01_preview"
                   "library screen: title \"Hello, Pilot\" in red, tab B, 3 options, choice 2, 3 rows, bar 240x16, particle playing, animator Open, note written")
    string(FIND "${out}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${run} offline run did not say \"${expected}\"\n${out}\n${err}")
    endif()
  endforeach()
  foreach(unexpected "reference game server at" "system query" "the data set-up failed" "stage content: content error")
    string(FIND "${out}${err}" "${unexpected}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${run} offline run said \"${unexpected}\"\n${out}\n${err}")
    endif()
  endforeach()
  if(NOT out MATCHES "player pseudo id ([0-9a-f]+) \\((new|stored)\\)")
    message(FATAL_ERROR "${run} offline run did not give the player's pseudo id\n${out}\n${err}")
  endif()
  set(${run}_id "${CMAKE_MATCH_1}")
  if(NOT out MATCHES "day stamp ([0-9]+)")
    message(FATAL_ERROR "${run} offline run did not give its day stamp\n${out}\n${err}")
  endif()
  set(${run}_day "${CMAKE_MATCH_1}")
endforeach()
if(NOT first_id STREQUAL second_id OR NOT first_day STREQUAL second_day)
  message(FATAL_ERROR "the second offline run did not continue the first: ids ${first_id} / ${second_id}, "
                      "day stamps ${first_day} / ${second_day}")
endif()
file(REMOVE_RECURSE "${DATA}")
