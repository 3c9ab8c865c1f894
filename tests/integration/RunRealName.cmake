# Runs arclane twice over a fresh data folder against the reference servers. The first run meets the
# real-name view, which its start-up player presses through by path (the agreement, then the form with the
# sample adult, then the success page), and goes on to the platform sign-in and the hub; the view shows in
# the screen dump. Both flags are then in the stored "running" record, and the second run skips the view.
# The sample identity never reaches the output.
file(REMOVE_RECURSE "${DATA}")
foreach(run first second)
  execute_process(
    COMMAND "${PROGRAM}" --frames 10 --stages 0 --seed 3 --dump-screens --content "${CONTENT}" --data "${DATA}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${run} run ended with ${rc}\n${out}\n${err}")
  endif()
  if(run STREQUAL "first")
    set(expectations "start-up: real-name view shown" "view AntiIndulgenceView"
                     "AntiIndulgenceView/PrivacyAgreementWindow/PrivacyOkBtn [Button]"
                     "start-up: the real-name view: the agreement accepted"
                     "start-up: the real-name view: the form filled with the sample adult and sent"
                     "start-up: the real-name view: verified, success page closed")
    set(unexpected "real-name check passed before" "could not press" "could not fill")
  else()
    set(expectations "start-up: real-name check passed before")
    set(unexpected "real-name view shown" "view AntiIndulgenceView")
  endif()
  foreach(expected ${expectations} "view PreloadView" "start-up: platform login answered" "arclane: hub started")
    string(FIND "${out}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the ${run} run did not say \"${expected}\"\n${out}\n${err}")
    endif()
  endforeach()
  foreach(line ${unexpected} "张三" "110101199003074514")
    string(FIND "${out}${err}" "${line}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "the ${run} run said \"${line}\"\n${out}\n${err}")
    endif()
  endforeach()
  file(READ "${DATA}/prefs.json" prefs)
  string(JSON running GET "${prefs}" values running string)
  foreach(flag isAntiIndulgencePassed isConfrimUserProtocol)
    string(JSON value GET "${running}" ${flag})
    if(NOT value STREQUAL "ON")
      message(FATAL_ERROR "after the ${run} run the running record's ${flag} is ${value}: ${running}")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE "${DATA}")
