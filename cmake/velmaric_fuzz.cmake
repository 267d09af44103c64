# The libFuzzer build: clang instruments every library for coverage, AddressSanitizer and
# UndefinedBehaviorSanitizer, and only the harnesses link the fuzzer's driver. Sets VELMARIC_FUZZ_USABLE.
include(CheckCXXSourceCompiles)

set(VELMARIC_FUZZ_USABLE OFF)
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(WARNING "The fuzz harnesses need clang; ${CMAKE_CXX_COMPILER_ID} builds none.")
  return()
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
  message(WARNING "clang cannot link libFuzzer here (package libclang-rt-dev); no fuzz harness is built.")
  return()
endif()

set(VELMARIC_FUZZ_USABLE ON)
# Every report stops the run: a sanitizer finding that merely printed would pass unseen.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
