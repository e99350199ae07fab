# Packages made by CPack from the install rules of Install.cmake (scripts/package.sh makes all):
# on Linux the Debian package of the "programs" component (cpack -G DEB) and the setup media as a
# tar archive (cpack -G TGZ); on Windows one zip with the programs and the setup media.

set(CPACK_PACKAGE_NAME ${ORB_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "The Orbanel desktop tools authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "feedback wizard and report tool for the Orbanel product suite")
set(CPACK_PACKAGE_HOMEPAGE_URL "${ORB_HOME_PAGE_URL}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build/;/\\\\.git/")

# The package's long description, in lines of at most 80 columns.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Orbanel Feedback (bugnote) is a four-page wizard in which a user of the"
  "Orbanel product suite composes a bug report, an information note or an order"
  "for functionality, chooses which parts of the computer's environment to"
  "attach (product version, database server, operating system, processor and"
  "memory, Internet connection, locale and keyboard), and sends the report as an"
  "XML document through the mail program."
  "orbreport builds the same report on the command line, and reads, checks and"
  "summarises the reports received as tables, CSV, JSON or HTML pages.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORB_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ${ORB_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
else()
  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_PACKAGE_FILE_NAME ${ORB_PACKAGE_NAME}-${PROJECT_VERSION}-linux)
  # Each Linux generator takes its own component: the package what a system holds, the tar
  # archive the setup media.
  set(ORB_SETUP_MEDIA_FILE_NAME orbanel-setup-media-${PROJECT_VERSION}-linux)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/CPackOptions.cmake.in
                 ${PROJECT_BINARY_DIR}/CPackOptions.cmake @ONLY)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackOptions.cmake)
endif()

include(CPack)
