# The kept-part guard (check_kept_part_calls.cmake) run on small trees of its own, so that a guard which
# no longer sees a breach fails here rather than passing the real tree unnoticed: a tree whose makers name
# the parts and whose searches take them through the seam, naming them only in comments and inside longer
# names, must pass; that tree with one breach added, or with a name built where the guard cannot read it,
# must fail, naming the file and the line.
#
#   cmake -DGUARD=<check_kept_part_calls.cmake> -DWORK=<scratch folder> -P <this file>
cmake_minimum_required(VERSION 3.25)
foreach(required GUARD WORK)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "check_kept_part_calls_test: -D${required}=... is missing")
  endif()
endforeach()

set(failures 0)

function(fail what)
  message("${what}")
  math(EXPR count "${failures} + 1")
  set(failures ${count} PARENT_SCOPE)
endfunction()

# The makers name the parts and the seam holds them; the search names them only in a comment and inside
# longer names, and the included lanes define a macro that pastes nothing.
function(write_clean_tree root)
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/engine/search/best_kept_part.h
       "KeptPart bestKeptPart(const Candidate* list, std::int32_t t);\n"
       "void bestKeptParts(const Candidate* list, StartWindow starts, const KeptPartRows& out);\n")
  file(WRITE ${root}/engine/search/kept_part_search.h
       "inline constexpr KeptPartSearch kEngineKeptParts{bestKeptPart, bestKeptParts};\n")
  file(WRITE ${root}/engine/search/three_pass_sweep.cpp
       "// The range of the best kept part at t, as bestKeptPart gives it.\n"
       "const KeptPart part = keptPartSearch().atStart(list, t);  // not bestKeptPart(list, t)\n"
       "std::int32_t bestKeptPartCount = kEngineKeptPartsSeen;\n")
  file(WRITE ${root}/engine/search/kept_part_lanes.inc "#define VELMARIC_LANES_WIDTH 8\n")
endfunction()

# Runs the guard on `root`; `status` is its exit code and `said` all it printed.
function(run_guard root status said)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${GUARD} RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  set(${status} ${code} PARENT_SCOPE)
  set(${said} "${out}" PARENT_SCOPE)
endfunction()

function(expect_passed name)
  set(root ${WORK}/${name})
  write_clean_tree(${root})
  run_guard(${root} status said)
  set(summary "4 engine files checked: every search takes its kept parts through keptPartSearch()")
  string(FIND "${said}" "${summary}" at)
  if(NOT status EQUAL 0 OR at EQUAL -1)
    fail("${name}: the guard should pass with \"${summary}\", but it ended with ${status}:\n${said}")
  endif()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

# The clean tree with `file` holding `code` must fail, the guard saying `breach` and `total`.
function(expect_refused name file code breach total)
  set(root ${WORK}/${name})
  write_clean_tree(${root})
  file(WRITE ${root}/${file} "${code}")
  run_guard(${root} status said)
  string(FIND "${said}" "${file}: ${breach}" breachAt)
  string(FIND "${said}" "${total}" totalAt)
  if(status EQUAL 0 OR breachAt EQUAL -1 OR totalAt EQUAL -1)
    fail("${name}: the guard should fail with \"${file}: ${breach}\" and \"${total}\", \
but it ended with ${status}:\n${said}")
  endif()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

set(names "names the engine's kept parts:")
set(one "1 line(s) may reach the engine's kept parts around keptPartSearch()")
expect_passed(clean)
expect_refused(call engine/tuple_detection.cpp "const KeptPart part = bestKeptPart(list, t);  // a breach\n"
               "${names} const KeptPart part = bestKeptPart(list, t);  // a breach" "${one}")
expect_refused(address engine/search/pulse_recursion.cpp "  const auto overStarts = &bestKeptParts;\n"
               "${names} const auto overStarts = &bestKeptParts;" "${one}")
expect_refused(table engine/search/kept_part_lanes.inc "kEngineKeptParts.atStart(list, t);\n"
               "${names} kEngineKeptParts.atStart(list, t);" "${one}")
expect_refused(alias engine/search/sweep_parts.h "using engine::search::bestKeptPart;\n"
               "${names} using engine::search::bestKeptPart;" "${one}")
# Names the lines do not spell: pasted by a macro, or spliced across two lines.
set(built "builds a name this check cannot read, which may be one of the engine's kept parts:")
expect_refused(pasted engine/search/three_pass_sweep.cpp
               "#define OWN_PART(k) best##k\nconst KeptPart part = OWN_PART(KeptPart)(list, t);\n"
               "${built} #define OWN_PART(k) best##k" "${one}")
expect_refused(pasted_digraph engine/search/three_pass_sweep.cpp
               "#define OWN_PART(k) best%:%:k\nconst KeptPart part = OWN_PART(KeptPart)(list, t);\n"
               "${built} #define OWN_PART(k) best%:%:k" "${one}")
expect_refused(spliced engine/search/three_pass_sweep.cpp "const KeptPart part = bestKept\\\nPart(list, t);\n"
               "${built} const KeptPart part = bestKept\\" "${one}")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} tree(s) where the kept-part guard does not do what it should")
endif()
message("the kept-part guard passes the clean tree and refuses each breach")
