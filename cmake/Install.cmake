# Where the programs and their files go. Component "programs": what a system installation holds
# (on Linux the programs, the menu entry, icons, manual pages, bash completion and documents under
# the prefix; on Windows the programs at the top of the archive). Component "setupmedia": the
# setup selector beside its empty installer folders and a note on what goes into them; on Linux
# it is never part of a system installation, only of its own archive (see Packaging.cmake).
# The window programs are taken when the build has their targets.

set(ORB_PACKAGE_NAME "orbanel-tools")
set(ORB_PACKAGE_MAINTAINER "The Orbanel desktop tools authors <tools@orbanel.example>" CACHE STRING
    "Maintainer named by the Debian package")
include(GNUInstallDirs)
# The package's own documentation folder, as Debian names it.
set(ORB_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/${ORB_PACKAGE_NAME})
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(orb_packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(orb_install_staging ${PROJECT_BINARY_DIR}/install-files)

set(orb_system_programs orbreport)
if(TARGET bugnote)
  list(PREPEND orb_system_programs bugnote)
endif()

if(WIN32)
  install(TARGETS ${orb_system_programs} RUNTIME DESTINATION . COMPONENT programs)
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${orb_install_staging}/LICENSE.txt
                 NEWLINE_STYLE CRLF)
  install(FILES ${orb_install_staging}/LICENSE.txt DESTINATION . COMPONENT programs)
  set(orb_setup_media_dir Setup)
  set(orb_setup_media_exclude "")
  set(orb_setup_note_newlines CRLF)
else()
  install(TARGETS ${orb_system_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
          COMPONENT programs)
  include(cmake/InstallDesktop.cmake)
  set(orb_setup_media_dir .)
  set(orb_setup_media_exclude EXCLUDE_FROM_ALL)
  set(orb_setup_note_newlines UNIX)
endif()

if(TARGET setupchooser)
  install(TARGETS setupchooser RUNTIME DESTINATION ${orb_setup_media_dir}
          COMPONENT setupmedia ${orb_setup_media_exclude})
  install(DIRECTORY DESTINATION ${orb_setup_media_dir}/Server
          COMPONENT setupmedia ${orb_setup_media_exclude})
  install(DIRECTORY DESTINATION ${orb_setup_media_dir}/Client
          COMPONENT setupmedia ${orb_setup_media_exclude})
  configure_file(${orb_packaging_dir}/setup-media/ReadMe.txt ${orb_install_staging}/ReadMe.txt
                 NEWLINE_STYLE ${orb_setup_note_newlines})
  install(FILES ${orb_install_staging}/ReadMe.txt ${PROJECT_SOURCE_DIR}/LICENSE
          DESTINATION ${orb_setup_media_dir} COMPONENT setupmedia ${orb_setup_media_exclude})
endif()
