# Version blocks of the programs.
#
# orb_add_version_block(TARGET [DESCRIPTION text]) gives a program a version block made from the
# project's version: fixed file and product numbers and, under the translation 040904E4, the
# strings CompanyName, FileDescription, FileVersion, InternalName, OriginalFilename, ProductName
# and ProductVersion. On ELF systems the host tool orb_versionblock writes the block, in the
# layout of the Windows version resource, into a generated source that places it in the section
# .orb_version, where the platform layer's version reader finds it. On Windows the block is an
# ordinary VERSIONINFO resource.

set(ORB_COMPANY_NAME "Kestrava" CACHE STRING "CompanyName in the programs' version blocks")
set(ORB_PRODUCT_NAME "Orbanel")

function(_orb_version_block_tool)
  if(NOT TARGET orb_versionblock)
    add_executable(orb_versionblock
      "${PROJECT_SOURCE_DIR}/tools/versionblock/orb_versionblock.cpp"
      "${PROJECT_SOURCE_DIR}/src/platform/VersionResourceWriter.cpp")
    target_include_directories(orb_versionblock PRIVATE
      "${PROJECT_SOURCE_DIR}/src/platform/include")
  endif()
endfunction()

# Text as a resource-script string: quotes doubled.
function(_orb_rc_string out text)
  string(REPLACE "\"" "\"\"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

function(orb_add_version_block target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION" "")
  if(NOT arg_DESCRIPTION)
    set(arg_DESCRIPTION "${target}")
  endif()
  set(strings
    "CompanyName=${ORB_COMPANY_NAME}"
    "FileDescription=${arg_DESCRIPTION}"
    "FileVersion=${PROJECT_VERSION}"
    "InternalName=${target}"
    "OriginalFilename=${target}${CMAKE_EXECUTABLE_SUFFIX}"
    "ProductName=${ORB_PRODUCT_NAME}"
    "ProductVersion=${PROJECT_VERSION}")
  set(dir "${CMAKE_BINARY_DIR}/generated/version")

  if(WIN32)
    set(numbers)
    foreach(part MAJOR MINOR PATCH TWEAK)
      if("${PROJECT_VERSION_${part}}" STREQUAL "")
        list(APPEND numbers 0)
      else()
        list(APPEND numbers "${PROJECT_VERSION_${part}}")
      endif()
    endforeach()
    list(JOIN numbers "," numbers)
    set(values "")
    foreach(pair IN LISTS strings)
      string(FIND "${pair}" "=" equals)
      string(SUBSTRING "${pair}" 0 ${equals} key)
      math(EXPR start "${equals} + 1")
      string(SUBSTRING "${pair}" ${start} -1 value)
      _orb_rc_string(value "${value}")
      string(APPEND values "      VALUE \"${key}\", ${value}\n")
    endforeach()
    file(CONFIGURE OUTPUT "${dir}/${target}_version.rc" CONTENT
"1 VERSIONINFO
FILEVERSION @numbers@
PRODUCTVERSION @numbers@
FILEFLAGSMASK 0x3F
FILEFLAGS 0
FILEOS 0x40004
FILETYPE 1
FILESUBTYPE 0
BEGIN
  BLOCK \"StringFileInfo\"
  BEGIN
    BLOCK \"040904E4\"
    BEGIN
@values@    END
  END
  BLOCK \"VarFileInfo\"
  BEGIN
    VALUE \"Translation\", 0x409, 1252
  END
END
" @ONLY)
    target_sources(${target} PRIVATE "${dir}/${target}_version.rc")
    return()
  endif()

  _orb_version_block_tool()
  set(source "${dir}/${target}_version_block.cpp")
  add_custom_command(
    OUTPUT "${source}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
    COMMAND orb_versionblock "${source}" "${PROJECT_VERSION}" ${strings}
    DEPENDS orb_versionblock
    COMMENT "Writing the version block of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE "${source}")
endfunction()
