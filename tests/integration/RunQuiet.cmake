# The default run at the default log level tells its story and nothing a tester need not read: no warning
# or error line (the shipped content loads clean), no request or reply body; and it says who logged in,
# what was played and won, and what was kept.
#   PROGRAM, CONTENT, DATA  the program, its content folder and a data folder (removed before and after)
unset(ENV{ARCLANE_LOG_LEVEL})
unset(ENV{ARCLANE_REQUEST_LOG_BODIES})
file(REMOVE_RECURSE "${DATA}")
execute_process(
  COMMAND "${PROGRAM}" --seed 7 --frames 30 --content "${CONTENT}" --data "${DATA}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the default run ended with ${rc}\n${out}\n${err}")
endif()
string(REGEX MATCHALL "[^\n]*(warning|error|exception)[^\n]*" noisy "${out}\n${err}")
string(REGEX MATCHALL "[^\n]*(postData:|Request url:|\"response\":|RemoveTile:|\\^\\^|\\[aa\\])[^\n]*" detail
       "${out}\n${err}")
if(noisy OR detail)
  list(JOIN noisy "\n" noisyLines)
  list(JOIN detail "\n" detailLines)
  message(FATAL_ERROR "the default run printed what it should not:\n${noisyLines}\n${detailLines}\n\n${out}\n${err}")
endif()
foreach(expected "arclane: random seed 7 (given)" "arclane: start-up: main scene loaded"
                 "arclane: logged in as a new player; player id " "arclane: hub started: "
                 "arclane: battle: stage 10001 wave 1 (id 100011) ended at " "arclane: settlement: stage 10001 won"
                 "arclane: auto-play: played 2 of 2 stages: 10001 (won), 10002 (won)"
                 "arclane: tester: free-energy video watched: energy "
                 "arclane: shop: the scripts were asked to open chest 1 by video"
                 "arclane: reference game server kept 1 player(s) in ")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the default run did not say \"${expected}\"\n${out}\n${err}")
  endif()
endforeach()
# A won battle ends on a line with its waves and a kill count above zero, and its settlement counts them too.
foreach(pattern "arclane: battle: stage 10001 Victory at [0-9.]+ s, frame [0-9]+, 3 waves, [1-9][0-9]* kills\n"
                "arclane: settlement: waves 3 of 3, level [0-9]+, experience [0-9]+, [1-9][0-9]* kills\n")
  string(REGEX MATCH "${pattern}" won "${out}")
  if(NOT won)
    message(FATAL_ERROR "the won battle lacks its waves or kills (${pattern})\n${out}\n${err}")
  endif()
endforeach()
# Each start-up step once: the preloader's own log line of a step is the developer's.
string(REGEX MATCHALL "\\[preload\\][^\n]*" twice "${err}")
if(twice)
  message(FATAL_ERROR "the start-up steps were printed twice:\n${err}")
endif()
# The watched videos in the event log (the free energy's, then the shop's free chest): the plug-in loaded and
# showed each once, and the ad analytics came in the order of one request for each.
file(READ "${DATA}/events.jsonl" events)
string(REGEX MATCHALL "\"call\":\"(loadRewardVideoAd|showRewardVideoAd)\"" plugin "${events}")
set(oneVideo "\"call\":\"loadRewardVideoAd\";\"call\":\"showRewardVideoAd\"")
if(NOT plugin STREQUAL "${oneVideo};${oneVideo}")
  message(FATAL_ERROR "the event log does not hold two videos, each loaded and shown once: ${plugin}\n${events}")
endif()
string(REGEX MATCHALL
       "\"name\":\"(AdVideoClick|gt_ad_button_click|gt_ad_request|gt_ad_send|AdVideoOffer|gt_ad_show|AdVideoDone|gt_ad_show_end)\""
       heard "${events}")
string(REGEX REPLACE "\"name\":\"([a-zA-Z_]+)\"" "\\1" heard "${heard}")
set(order "AdVideoClick;gt_ad_button_click;gt_ad_request;gt_ad_send;AdVideoOffer;gt_ad_show;AdVideoDone;gt_ad_show_end")
if(NOT heard STREQUAL "${order};${order}")
  message(FATAL_ERROR "the watched video's ad analytics came as ${heard}, not ${order}\n${events}")
endif()
file(REMOVE_RECURSE "${DATA}")
