# The Linux desktop's files of the "programs" component: menu entry, icons, manual pages, bash
# completion and the documents Debian expects. Manual pages, changelog and README go compressed
# (gzip -9n: no name or time stamp, so builds are reproducible).

if(TARGET bugnote)
  set(orb_icon_sizes 16 32 48 64 128 256)
  install(FILES ${orb_packaging_dir}/linux/bugnote.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT programs)
  install(FILES ${orb_packaging_dir}/icons/bugnote.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT programs)
  foreach(size IN LISTS orb_icon_sizes)
    install(FILES ${orb_packaging_dir}/icons/bugnote-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME bugnote.png COMPONENT programs)
  endforeach()
endif()
install(FILES ${orb_packaging_dir}/linux/orbreport.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME orbreport
        COMPONENT programs)

# The licence paragraphs of LICENSE (from "Permission" on) in the copyright file's layout: each
# line indented by one space, an empty line as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE orb_license)
string(FIND "${orb_license}" "Permission" orb_license_start)
string(SUBSTRING "${orb_license}" ${orb_license_start} -1 orb_license)
string(STRIP "${orb_license}" orb_license)
string(REPLACE "\n\n" "\n.\n" orb_license "${orb_license}")
string(REPLACE "\n" "\n " ORB_LICENSE_PARAGRAPHS " ${orb_license}")
set(ORB_PACKAGE_HOMEPAGE "${ORB_HOME_PAGE_URL}")
configure_file(${orb_packaging_dir}/debian/copyright.in ${orb_install_staging}/copyright @ONLY)
configure_file(${orb_packaging_dir}/debian/changelog.in ${orb_install_staging}/changelog @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/docs/man/orbreport.1.in ${orb_install_staging}/orbreport.1
               @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/docs/man/bugnote.1.in ${orb_install_staging}/bugnote.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/README.md ${orb_install_staging}/README.md COPYONLY)

set(orb_compressed)
foreach(name IN ITEMS orbreport.1 bugnote.1 changelog README.md)
  add_custom_command(OUTPUT ${orb_install_staging}/${name}.gz
    COMMAND gzip -9n -c ${orb_install_staging}/${name} > ${orb_install_staging}/${name}.gz
    DEPENDS ${orb_install_staging}/${name} VERBATIM)
  list(APPEND orb_compressed ${orb_install_staging}/${name}.gz)
endforeach()
add_custom_target(orb_install_files ALL DEPENDS ${orb_compressed})

set(orb_manual_pages ${orb_install_staging}/orbreport.1.gz)
if(TARGET bugnote)
  list(APPEND orb_manual_pages ${orb_install_staging}/bugnote.1.gz)
endif()
install(FILES ${orb_manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programs)
install(FILES ${orb_install_staging}/copyright ${orb_install_staging}/changelog.gz
              ${orb_install_staging}/README.md.gz
        DESTINATION ${ORB_INSTALL_DOCDIR} COMPONENT programs)
