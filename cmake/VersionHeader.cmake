# The project's version for the code.
#
# The header OrbVersion.h, generated into the build tree when the project is configured, holds
# kProjectVersion (the project's version, "1.2.0.34") and kBuildLabel (the build label that a
# report's product domain gives, from the build setting ORB_BUILD_LABEL). Targets that need them
# link the interface library orb_version.

set(ORB_BUILD_LABEL "R${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR} build ${PROJECT_VERSION_TWEAK}"
  CACHE STRING "Build label reported in the product domain of a report")

# Text as a C++ string literal: backslashes and quotes escaped.
function(_orb_cxx_string out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

function(_orb_version_header)
  _orb_cxx_string(version "${PROJECT_VERSION}")
  _orb_cxx_string(label "${ORB_BUILD_LABEL}")
  set(dir "${CMAKE_BINARY_DIR}/generated/orbversion")
  file(CONFIGURE OUTPUT "${dir}/OrbVersion.h" CONTENT
"#pragma once
// Generated from the project's version and the build setting ORB_BUILD_LABEL; do not edit.

// The project's version: major.minor.patch.tweak.
inline constexpr char kProjectVersion[] = @version@;
// The build label of the report's product domain.
inline constexpr char kBuildLabel[] = @label@;
" @ONLY)
  add_library(orb_version INTERFACE)
  target_include_directories(orb_version INTERFACE "${dir}")
endfunction()

_orb_version_header()
