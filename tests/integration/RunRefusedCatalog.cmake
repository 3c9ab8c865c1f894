# Runs arclane over copies of the sample content whose content server offers a catalog that matches its
# hash file but fails a check: one that leaves out an entry of the shipped catalog, one with an entry whose
# file lies outside the content folder, and one longer than the limit the settings give. Each is logged as
# not applied, the update falls back to the shipped catalog (hot resources 1) and the run reaches the hub.
set(cases incomplete escaping long)
set(incomplete_says "is not applied: it is incomplete: 1 of the")
set(escaping_says "is not applied: a path leaves the content folder: entries[")
set(long_says "is not applied: it has more than the limit of 10000 bytes")
foreach(case ${cases})
  set(work "${WORK}/${case}")
  file(REMOVE_RECURSE "${work}")
  file(COPY "${CONTENT}/" DESTINATION "${work}/content")
  file(WRITE "${work}/outside.txt" "not content")
  set(catalog_file "${work}/content/remote/catalog_arclane.json")
  file(READ "${catalog_file}" catalog)
  unset(ENV{ARCLANE_REMOTE_CATALOG_MAX_BYTES})
  if(case STREQUAL "incomplete")
    string(JSON catalog REMOVE "${catalog}" entries 0)
  elseif(case STREQUAL "escaping")
    string(JSON count LENGTH "${catalog}" entries)
    string(JSON catalog SET "${catalog}" entries ${count}
           "{\"address\": \"Texts/Outside\", \"type\": \"text\", \"file\": \"../outside.txt\"}")
  else()
    set(ENV{ARCLANE_REMOTE_CATALOG_MAX_BYTES} 10000)
  endif()
  file(WRITE "${catalog_file}" "${catalog}")
  file(MD5 "${catalog_file}" hash)
  file(WRITE "${work}/content/remote/catalog_arclane.hash" "${hash}")
  execute_process(
    COMMAND "${PROGRAM}" --frames 10 --stages 0 --content "${work}/content" --data "${work}/data"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${case} catalog's run ended with ${rc}\n${out}\n${err}")
  endif()
  foreach(expected "${${case}_says}" "[hot] Attempt 2: the catalog "
                   "start-up: asset update complete: hot resources 1, minimum 1" "hub started: ")
    string(FIND "${out}\n${err}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the ${case} catalog's run did not say \"${expected}\"\n${out}\n${err}")
    endif()
  endforeach()
  file(REMOVE_RECURSE "${work}")
endforeach()
