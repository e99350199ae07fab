# Compiler warnings for the project's own code.
#
# Every target compiled from this source tree gets ORB_WARNING_FLAGS, and -Werror as well with
# ORB_WARNINGS_AS_ERRORS (the test command turns it on in CI). Code built here from elsewhere
# (GoogleTest's sources in cross builds) keeps its own flags, so its warnings cannot fail a build.

option(ORB_WARNINGS_AS_ERRORS "Treat compiler warnings in the project's own code as errors" OFF)

set(ORB_WARNING_FLAGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

# Gives Target the project's warning flags.
function(orb_target_warnings target)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
  endif()
  target_compile_options(${target} PRIVATE ${ORB_WARNING_FLAGS})
  if(ORB_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# orb_target_warnings for every compiled target defined in folder Dir and the folders below it
# that lie inside the project's source tree. Called once at the end of the top-level list file,
# so that no target, present or added later, is left out.
function(orb_warnings_below dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      orb_target_warnings(${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${subdir}" NORMALIZE inside)
    if(inside)
      orb_warnings_below("${subdir}")
    endif()
  endforeach()
endfunction()
