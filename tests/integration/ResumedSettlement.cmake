# Flies `arclane --offline --stage STAGE --seed SEED` once through, and once cut short by a budget of FRAMES and
# resumed by a second run over the same data folder, then holds the resumed battle's settlement to the
# uninterrupted one's: won or lost, waves, level, experience, items, equipment, gems and revivals.
# The resumed wave's fight is not yet the uninterrupted one's, so the kill count is left out of the comparison.
set(whole "${DATA}/whole")
set(cut "${DATA}/cut")
file(REMOVE_RECURSE "${DATA}")
function(fly folder expectedRc expected outVar)
  execute_process(
    COMMAND "${PROGRAM}" --offline --stage ${STAGE} ${ARGN} --seed ${SEED} --content "${CONTENT}"
            --data "${folder}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expectedRc)
    message(FATAL_ERROR "the run over ${folder} ended with ${rc}, not ${expectedRc}\n${out}\n${err}")
  endif()
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the run over ${folder} did not say \"${expected}\"\n${out}\n${err}")
  endif()
  string(REGEX MATCHALL "arclane: settlement: [^\n]*" lines "${out}")
  string(REGEX REPLACE ", [0-9]+ kills" "" lines "${lines}")
  set(${outVar} "${lines}" PARENT_SCOPE)
endfunction()
fly("${whole}" 0 "settlement: stage ${STAGE}" uninterrupted)
fly("${cut}" 3 "stage: not settled within the budget" unused --frames ${FRAMES})
fly("${cut}" 0 "stage: resuming the stored battle after cleared wave" resumed)
if(NOT resumed STREQUAL uninterrupted)
  string(REPLACE ";" "\n" a "${uninterrupted}")
  string(REPLACE ";" "\n" b "${resumed}")
  message(FATAL_ERROR "the resumed battle settled otherwise\nuninterrupted:\n${a}\nresumed:\n${b}")
endif()
