# Fails when a source of the engine names the engine's own kept parts (bestKeptPart, bestKeptParts, or the
# table kEngineKeptParts that holds them) outside the files that make them and the seam that offers them:
# every search takes its parts through keptPartSearch(), or it would keep the engine's own parts where a
# caller puts the literal ones in their place, and the oracle test would hold the engine's parts to
# themselves. Any use counts, a call, an address, an alias or a use of the table; only comments may name them.
# The names are read as the lines spell them, so a source may not build a name the compiler sees and these
# lines do not: it pastes no tokens (## or %:%:, as a macro would paste best##KeptPart) and continues no line
# with a backslash (which would splice a name across two lines).
#
#   cmake -DROOT=<source tree> -P <this file>
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED ROOT)
  message(FATAL_ERROR "check_kept_part_calls: -DROOT=... is missing")
endif()
# The files that make the engine's parts, and the seam that names them as the engine's own.
set(makers engine/search/best_kept_part.h engine/search/best_kept_part.cpp
           engine/search/kept_parts_over_starts.cpp engine/search/kept_part_search.h
           engine/search/kept_part_search.cpp)
set(names "(^|[^A-Za-z0-9_])(bestKeptParts?|kEngineKeptParts)([^A-Za-z0-9_]|$)")
set(built "##|%:%:|\\\\[ \t]*$")

file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp ${ROOT}/engine/*.inc)
list(SORT sources)
set(breaches 0)
foreach(source ${sources})
  if(source IN_LIST makers)
    continue()
  endif()
  file(STRINGS ${ROOT}/${source} lines REGEX "bestKeptPart|kEngineKeptParts|${built}")
  foreach(line ${lines})
    # What a line says after // is a comment; the code before it counts.
    string(REGEX REPLACE "//.*$" "" code "${line}")
    string(STRIP "${line}" stripped)
    if(code MATCHES "${names}")
      message("${source}: names the engine's kept parts: ${stripped}")
      math(EXPR breaches "${breaches} + 1")
    elseif(code MATCHES "${built}")
      message("${source}: builds a name this check cannot read, which may be one of the engine's kept parts: "
              "${stripped}")
      math(EXPR breaches "${breaches} + 1")
    endif()
  endforeach()
endforeach()
if(breaches GREATER 0)
  message(FATAL_ERROR "${breaches} line(s) may reach the engine's kept parts around keptPartSearch()")
endif()
list(LENGTH sources checked)
message("${checked} engine files checked: every search takes its kept parts through keptPartSearch()")
