# Common compile settings for every target of the project.
function(velmaric_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(VELMARIC_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(VELMARIC_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                             -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(VELMARIC_TSAN)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
endfunction()

# Every .cpp of the current folder and its subfolders, except those of subfolders that build on their own
# (they have a CMakeLists.txt).
function(velmaric_collect_sources out)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE own_builds ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(own_build ${own_builds})
    get_filename_component(own_dir ${own_build} DIRECTORY)
    list(FILTER found EXCLUDE REGEX "^${own_dir}/")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A layer library made of every .cpp in its folder and its subfolders.
function(velmaric_layer_library target)
  velmaric_collect_sources(sources)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  velmaric_settings(${target})
  if(ARGN)
    target_link_libraries(${target} PUBLIC ${ARGN})
  endif()
endfunction()

# Seconds a test may run before CTest stops it as hung. The longest tests (the random input, the allocation
# sweep, the simulation runs) take about 70 s beside the others under ctest -j on 8 shared cores, and a few
# times that on a small machine or under ThreadSanitizer; without a limit CTest would wait 10,000,000 s.
set(VELMARIC_TEST_TIMEOUT 600 CACHE STRING "Seconds before CTest stops a test of the suites as hung")

# One GoogleTest executable per layer, made of every .cpp in the folder and its subfolders.
function(velmaric_test_suite target)
  velmaric_collect_sources(sources)
  add_executable(${target} ${sources})
  velmaric_settings(${target})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${VELMARIC_TEST_TIMEOUT} LABELS ${target})
endfunction()
