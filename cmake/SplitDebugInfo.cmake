# A Windows program keeps its debugging information in a file of its own beside it
# (PROGRAM.exe.debug, which debuggers find through the program's debug link). The program the
# loader maps is then about 2 MB instead of over 40: under Wine, which reads every section of the
# image into memory, that was a quarter of the wizard's start.
function(orb_split_debug_info target)
  if(NOT WIN32 OR NOT CMAKE_OBJCOPY)
    return()
  endif()
  set(program $<TARGET_FILE_NAME:${target}>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${program} ${program}.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-debug --add-gnu-debuglink=${program}.debug ${program}
    WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
    VERBATIM)
endfunction()
