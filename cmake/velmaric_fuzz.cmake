# The libFuzzer build: clang instruments every library for coverage, AddressSanitizer and
# UndefinedBehaviorSanitizer, and only the harnesses link the fuzzer's driver. A tree that cannot build them is
# refused here: one without harnesses would have no test, and its run would pass without fuzzing anything.
include(CheckCXXSourceCompiles)

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "VELMARIC_FUZZ needs clang (CXX=clang++); ${CMAKE_CXX_COMPILER_ID} has no libFuzzer.")
endif()

set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer,address,undefined")
set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=fuzzer,address,undefined")
check_cxx_source_compiles(
  "#include <cstddef>
   #include <cstdint>
   extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }"
  VELMARIC_HAVE_LIBFUZZER)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(NOT VELMARIC_HAVE_LIBFUZZER)
  message(FATAL_ERROR "VELMARIC_FUZZ: clang cannot link libFuzzer here (install libclang-rt-dev, then configure a fresh tree).")
endif()

# Every report stops the run: a sanitizer finding that merely printed would pass unseen.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
