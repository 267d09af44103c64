# Fails when a source of the engine calls bestKeptPart or bestKeptParts by name outside the files that make
# them, instead of through keptPartSearch(): such a search would keep the engine's own parts when a caller
# puts the literal ones in their place, and the oracle test would hold the engine's parts to themselves.
#
#   cmake -DROOT=<source tree> -P <this file>
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED ROOT)
  message(FATAL_ERROR "check_kept_part_calls: -DROOT=... is missing")
endif()
# The two files that make the engine's parts, and the seam that names them as the engine's own.
set(makers engine/search/best_kept_part.cpp engine/search/kept_parts_over_starts.cpp
           engine/search/kept_part_search.h)

file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp ${ROOT}/engine/*.inc)
list(SORT sources)
set(breaches 0)
foreach(source ${sources})
  if(source IN_LIST makers)
    continue()
  endif()
  file(STRINGS ${ROOT}/${source} lines REGEX "bestKeptParts?[ \t]*[(,}]")
  foreach(line ${lines})
    # Declarations and comments name them too; a call is a use of the name that is neither.
    string(STRIP "${line}" stripped)
    if(stripped MATCHES "^//" OR stripped MATCHES "^(KeptPart|void) bestKeptParts?\\(")
      continue()
    endif()
    message("${source}: calls the engine's kept parts by name: ${stripped}")
    math(EXPR breaches "${breaches} + 1")
  endforeach()
endforeach()
if(breaches GREATER 0)
  message(FATAL_ERROR "${breaches} call(s) of the engine's kept parts bypass keptPartSearch()")
endif()
list(LENGTH sources checked)
message("${checked} engine files checked: every search takes its kept parts through keptPartSearch()")
