# Flies `arclane --offline --stage STAGE --seed SEED` over a fresh data folder to its settlement, then again,
# over another fresh folder, with a budget 40 frames short of the frame it settled in. Every frame count is
# the flight's own, from the stage's entry (the pilot's entry line is frame 0): the first flight flew no
# more than the frames up to its settlement and the result view's answer; the second one ends at the frame
# its budget is spent, with exit code 3 and no settlement, though the fighter show still follows it.
set(short 40)
function(fly budget out_var rc_var)
  file(REMOVE_RECURSE "${DATA}")
  set(budgetArgs "")
  if(NOT "${budget}" STREQUAL "")
    set(budgetArgs --frames ${budget})
  endif()
  execute_process(
    COMMAND "${PROGRAM}" --offline --stage ${STAGE} --seed ${SEED} ${budgetArgs} --content "${CONTENT}"
            --data "${DATA}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${rc_var} "${rc}" PARENT_SCOPE)
endfunction()

fly("" out rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the flight to the settlement ended with ${rc}\n${out}")
endif()
string(REGEX MATCH "stage trace: frame ([0-9]+) time [0-9.]+ state (Victory|Failed)" settledAt "${out}")
if(NOT settledAt)
  message(FATAL_ERROR "the flight traced no settlement\n${out}")
endif()
set(settledFrame ${CMAKE_MATCH_1})
string(REGEX MATCH "stage: flew ([0-9]+) frames" flewLine "${out}")
set(flew ${CMAKE_MATCH_1})
math(EXPR overrun "${flew} - ${settledFrame}")
# The result view is answered a frame or so after the settlement; the fighter show's 120 frames are not
# the flight's.
if(overrun LESS 0 OR overrun GREATER 5)
  message(FATAL_ERROR "settled at frame ${settledFrame} but flew ${flew} frames\n${out}")
endif()
string(FIND "${out}" "pilot: frame 0 enter battle requested" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the pilot's lines do not count from the stage's entry\n${out}")
endif()

math(EXPR budget "${settledFrame} - ${short}")
fly(${budget} out rc)
if(NOT rc EQUAL 3)
  message(FATAL_ERROR "the flight cut short at ${budget} frames ended with ${rc}, not 3\n${out}")
endif()
foreach(expected "stage: flew ${budget} frames of the budget of ${budget}" "stage: not settled within the budget"
                 "fighter show: cleared")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the flight cut short did not say \"${expected}\"\n${out}")
  endif()
endforeach()
foreach(rejected "settlement: " "state Victory" "state Failed")
  string(FIND "${out}" "${rejected}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the flight cut short at ${budget} frames said \"${rejected}\"\n${out}")
  endif()
endforeach()
file(REMOVE_RECURSE "${DATA}")
