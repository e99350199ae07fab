# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (posix thread model, which
# std::thread and GoogleTest need). Programs built here run on Linux under Wine, which also serves
# as the emulator for build-time tools and tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORB_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ORB_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORB_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ORB_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ORB_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Self-contained programs: no MinGW runtime libraries to put beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(ORB_WINE wine)
if(ORB_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ORB_WINE})
endif()
