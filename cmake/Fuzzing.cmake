# Instrumentation of a fuzzing build (ORB_BUILD_FUZZ): every target compiled after this file is
# included gets libFuzzer's coverage hooks and the address and undefined-behaviour sanitizers,
# so a fault anywhere in the code under test stops the run. The fuzz targets themselves link
# libFuzzer's driver (fuzz/CMakeLists.txt). Needs clang.

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(WARNING "ORB_BUILD_FUZZ needs clang with libFuzzer; the fuzz targets are not built")
  set(ORB_BUILD_FUZZ OFF)
  return()
endif()

set(ORB_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
add_compile_options(-fsanitize=fuzzer-no-link ${ORB_SANITIZE_FLAGS})
add_link_options(${ORB_SANITIZE_FLAGS})
