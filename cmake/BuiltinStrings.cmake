# Cipher settings and the enciphered built-in strings.
#
# The cipher key, the salt and the four plain built-in strings are build settings. The salt goes
# into the support library through a generated header (orb_cipher_salt_header). The plain
# strings are enciphered at build time by orb_encipher, a host tool that runs the project's own
# EncryptString with a fixed random seed, so the same settings always give the same header. The
# header OrbBuiltinStrings.h (constants kEncHomePage, kEncSupportPage, kEncRightsNotice,
# kEncBugsAddress and the accessor BuiltinCipherKey()) is provided by the interface library
# orb_builtin_strings (orb_builtin_strings_target).

set(ORB_CIPHER_KEY "Zq4#mVe8w" CACHE STRING
  "Key of the built-in strings: 9 printable ASCII characters")
set(ORB_CIPHER_SALT "k3R!x9" CACHE STRING
  "Salt put before a key when the cipher digests it: 6 printable ASCII characters")
set(ORB_HOME_PAGE_URL "https://www.orbanel.example/" CACHE STRING
  "Address of the product home page")
set(ORB_SUPPORT_PAGE_URL "https://www.orbanel.example/support/" CACHE STRING
  "Address of the product support page")
set(ORB_RIGHTS_NOTICE "Copyright (c) Orbanel Software. All rights reserved." CACHE STRING
  "Rights notice shown by the feedback wizard")
set(ORB_BUGS_ADDRESS "bugs@orbanel.example" CACHE STRING
  "Mail address that receives feedback reports")
set(ORB_ENCIPHER_EXECUTABLE "" CACHE FILEPATH
  "A ready-built orb_encipher for cross builds; empty builds it from source")

set(ORB_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")

function(_orb_check_cipher_text name length)
  string(LENGTH "${${name}}" actual)
  if(NOT actual EQUAL length OR NOT "${${name}}" MATCHES "^[ -~]+$")
    message(FATAL_ERROR "${name} must be ${length} printable ASCII characters")
  endif()
endfunction()

_orb_check_cipher_text(ORB_CIPHER_KEY 9)
_orb_check_cipher_text(ORB_CIPHER_SALT 6)

# The (ASCII) Text as a C initializer list of its codes followed by a terminating zero.
function(_orb_c_bytes out text)
  string(HEX "${text}" hex)
  string(REGEX REPLACE "(..)" "0x\\1, " bytes "${hex}")
  set(${out} "${bytes}0" PARENT_SCOPE)
endfunction()

# Puts the salt header KvCipherSalt.h on Target's private include path.
function(orb_cipher_salt_header target)
  _orb_c_bytes(ORB_CIPHER_SALT_BYTES "${ORB_CIPHER_SALT}")
  file(CONFIGURE OUTPUT "${ORB_GENERATED_DIR}/kvlib/KvCipherSalt.h" CONTENT
"#pragma once
// Generated from the build setting ORB_CIPHER_SALT; do not edit.

inline constexpr char kCipherSalt[] = {@ORB_CIPHER_SALT_BYTES@};
" @ONLY)
  target_include_directories(${target} PRIVATE "${ORB_GENERATED_DIR}/kvlib")
endfunction()

# Builds orb_encipher and the interface library orb_builtin_strings; needs orb_kvlib.
function(orb_builtin_strings_target)
  if(ORB_ENCIPHER_EXECUTABLE)
    set(tool "${ORB_ENCIPHER_EXECUTABLE}")
  else()
    add_executable(orb_encipher "${PROJECT_SOURCE_DIR}/tools/encipher/orb_encipher.cpp")
    target_link_libraries(orb_encipher PRIVATE orb_kvlib)
    set(tool orb_encipher)
  endif()

  # Hexadecimal arguments carry any text through the command line unchanged.
  string(HEX "${ORB_CIPHER_KEY}" key_hex)
  set(strings)
  foreach(pair IN ITEMS
      "kEncHomePage;ORB_HOME_PAGE_URL" "kEncSupportPage;ORB_SUPPORT_PAGE_URL"
      "kEncRightsNotice;ORB_RIGHTS_NOTICE" "kEncBugsAddress;ORB_BUGS_ADDRESS")
    list(GET pair 0 constant)
    list(GET pair 1 setting)
    string(HEX "${${setting}}" value_hex)
    list(APPEND strings "${constant}=${value_hex}")
  endforeach()

  set(dir "${ORB_GENERATED_DIR}/builtin")
  set(header "${dir}/OrbBuiltinStrings.h")
  add_custom_command(
    OUTPUT "${header}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
    COMMAND ${tool} "${header}" "${key_hex}" ${strings}
    DEPENDS ${tool}
    COMMENT "Enciphering the built-in strings"
    VERBATIM)
  add_custom_target(orb_builtin_strings_header DEPENDS "${header}")

  add_library(orb_builtin_strings INTERFACE)
  target_include_directories(orb_builtin_strings INTERFACE "${dir}")
  target_link_libraries(orb_builtin_strings INTERFACE orb_kvlib)
  add_dependencies(orb_builtin_strings orb_builtin_strings_header)
endfunction()

# Gives a test target the settings as hexadecimal texts, so it can check the generated strings.
function(orb_builtin_strings_test_settings target)
  foreach(setting IN ITEMS ORB_CIPHER_KEY ORB_CIPHER_SALT ORB_HOME_PAGE_URL
      ORB_SUPPORT_PAGE_URL ORB_RIGHTS_NOTICE ORB_BUGS_ADDRESS)
    string(HEX "${${setting}}" value_hex)
    target_compile_definitions(${target} PRIVATE "${setting}_HEX=\"${value_hex}\"")
  endforeach()
  if(TARGET orb_encipher AND NOT CMAKE_CROSSCOMPILING)
    target_compile_definitions(${target} PRIVATE
      "ORB_ENCIPHER_PATH=\"$<TARGET_FILE:orb_encipher>\""
      "ORB_BUILTIN_HEADER_PATH=\"${ORB_GENERATED_DIR}/builtin/OrbBuiltinStrings.h\"")
  endif()
endfunction()
