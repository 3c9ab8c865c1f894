# expect_event_log(<file> <what> <texts>...): fails unless the event log at <file> holds each text, one after
# the other in this order; <what> names the run in the message.
function(expect_event_log file what)
  file(READ "${file}" events)
  set(from 0)
  foreach(expected ${ARGN})
    string(SUBSTRING "${events}" ${from} -1 rest)
    string(FIND "${rest}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${what}: the event log lacks ${expected} (in order)\n${events}")
    endif()
    math(EXPR from "${from} + ${at} + 1")
  endforeach()
endfunction()
