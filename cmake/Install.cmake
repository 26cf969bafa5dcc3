# What `cmake --install` puts under the prefix, and the Debian package `cpack -G DEB` makes of it:
#   bin/                                     cohesive-zone, cohesive-zone-batch
#   lib/cohesive-zone/modules/               libcz-batch-pictures.so, cohesive-zone-batch's Qt part
#   share/cohesive-zone/                     the sample data: input.dat and the *.pzd files
#   share/applications/cohesive-zone.desktop the desktop menu entry
#   share/icons/hicolor/*/apps/              the icon, as SVG and as 48 and 256 pixel PNG
#   share/man/man1/                          the manual pages, made from --help by help2man
#   share/doc/cohesive-zone/                 README.md, copyright, changelog.gz (CHANGELOG.md),
#                                            changelog.Debian.gz
#   share/mime/packages/cohesive-zone.xml    the probe data files' type (*.pzd)
#   share/bash-completion/completions/       cohesive-zone-batch's completion
include(GNUInstallDirs)

set(CZ_DATA_FOLDER ${CMAKE_INSTALL_DATADIR}/cohesive-zone)
# The desktop program finds its installed data folder from its own place, so that the tree
# can be installed under any prefix.
file(RELATIVE_PATH cz_data_from_bin /cz/${CMAKE_INSTALL_BINDIR} /cz/${CZ_DATA_FOLDER})

install(TARGETS cohesive-zone-batch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The tool's pictures module, where the tool looks for it: ../lib/cohesive-zone/modules from its
# bin/. Two folders below lib/, as no system library is: the package's scripts then call no
# ldconfig for it (lintian's maintscript-calls-ldconfig).
install(TARGETS cz_pictures LIBRARY DESTINATION lib/cohesive-zone/modules)
install(FILES samples/input.dat samples/README.md samples/charging-programme.txt DESTINATION ${CZ_DATA_FOLDER})
install(DIRECTORY samples/ DESTINATION ${CZ_DATA_FOLDER} FILES_MATCHING PATTERN "*.pzd")
set(CZ_DOC_FOLDER ${CMAKE_INSTALL_DATADIR}/doc/cohesive-zone)
install(FILES README.md packaging/copyright DESTINATION ${CZ_DOC_FOLDER})
# The program's changelog (CHANGELOG.md) as changelog.gz and the package's own as
# changelog.Debian.gz, compressed as Debian keeps them (no name or time in the gzip header, so
# that the same source gives the same bytes).
set(cz_changelogs)
foreach(pair "CHANGELOG.md:changelog.gz" "packaging/changelog.Debian:changelog.Debian.gz")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  set(target ${CMAKE_BINARY_DIR}/packaging/${target})
  add_custom_command(
    OUTPUT ${target}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/${source} > ${target}
    DEPENDS ${CMAKE_SOURCE_DIR}/${source}
    COMMENT "Compressing ${source}")
  list(APPEND cz_changelogs ${target})
endforeach()
add_custom_target(changelogs ALL DEPENDS ${cz_changelogs})
install(FILES ${cz_changelogs} DESTINATION ${CZ_DOC_FOLDER})
install(FILES packaging/cohesive-zone-batch.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME cohesive-zone-batch)
if(CZ_BUILD_GUI)
  target_compile_definitions(cz_app PRIVATE CZ_DATA_FOLDER_FROM_BIN="${cz_data_from_bin}")
  install(TARGETS cohesive-zone RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES packaging/cohesive-zone.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # The desktop entry opens the files of this type (MimeType=); the type is known by its glob.
  install(FILES packaging/cohesive-zone-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME cohesive-zone.xml)
  install(FILES packaging/cohesive-zone.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  # The same icon as pictures, rendered from the SVG, for menus that take no SVG.
  foreach(size 48 256)
    install(FILES packaging/cohesive-zone-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME cohesive-zone.png)
  endforeach()
endif()

# Manual pages from each program's --help and --version, with the sections of
# packaging/PROGRAM.h2m. Not in the sanitizer and fuzz builds, whose programs are not installed.
if(CZ_SANITIZE OR CZ_FUZZ)
  set(cz_man_pages_default OFF)
else()
  set(cz_man_pages_default ON)
endif()
option(CZ_MAN_PAGES "Make the manual pages with help2man" ${cz_man_pages_default})
if(CZ_MAN_PAGES)
  find_program(HELP2MAN help2man REQUIRED)
  set(cz_programs cohesive-zone-batch)
  if(CZ_BUILD_GUI)
    list(APPEND cz_programs cohesive-zone)
  endif()
  set(cz_man_pages)
  foreach(program ${cz_programs})
    set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
    add_custom_command(
      OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
              ${HELP2MAN} --no-info --section=1
              --include=${CMAKE_SOURCE_DIR}/packaging/${program}.h2m
              --output=${page} $<TARGET_FILE:${program}>
      COMMAND gzip -9nf ${page}
      DEPENDS ${program} ${CMAKE_SOURCE_DIR}/packaging/${program}.h2m
      COMMENT "Manual page of ${program}"
      VERBATIM)
    list(APPEND cz_man_pages ${page}.gz)
  endforeach()
  add_custom_target(man_pages ALL DEPENDS ${cz_man_pages})
  install(FILES ${cz_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  # The completion, checked in a bash of its own.
  add_test(NAME InstallTest.BashCompletionOffersOptionsValuesAndProbeDataFiles
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install/completion_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(InstallTest.BashCompletionOffersOptionsValuesAndProbeDataFiles
                       PROPERTIES SKIP_RETURN_CODE 77)
  # The installed tree, checked from a scratch prefix.
  if(CZ_BUILD_GUI)
    add_test(NAME InstallTest.InstallsTheProgramsTheirDataAndManualPages
             COMMAND ${CMAKE_SOURCE_DIR}/tests/install/install_test.sh ${CMAKE_BINARY_DIR}
                     ${PROJECT_VERSION})
    # The Debian package of this build, checked with lintian (some 30 s).
    add_test(NAME PackageTest.LintianFindsNoErrorAndThePackageHoldsItsConventions
             COMMAND ${CMAKE_SOURCE_DIR}/tests/install/package_test.sh ${CMAKE_BINARY_DIR}
                     ${PROJECT_VERSION})
    set_tests_properties(PackageTest.LintianFindsNoErrorAndThePackageHoldsItsConventions
                         PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600 LABELS package)
  endif()
endif()

# The Debian package: cohesive-zone_VERSION-RELEASE_ARCH.deb, its library dependencies found by
# dpkg-shlibdeps; the drawing's text needs a font. RELEASE counts the packages of one version,
# each with its entry in packaging/changelog.Debian.
set(CPACK_PACKAGE_NAME cohesive-zone)
# The project's maintainers, as in packaging/copyright and packaging/changelog.Debian.
set(CPACK_PACKAGE_VENDOR "Cohesive zone maintainers")
set(CPACK_PACKAGE_CONTACT
    "Cohesive zone maintainers <maintainers@users.noreply.c-seed-24df92fb.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "blast-furnace cohesive zone and coke windows from below-burden probe data")
# Lines of at most 79 characters, as a package's description is shown.
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop tool for blast-furnace process engineers. From one set of
below-burden probe measurements and the furnace's operating and charge data of
the same moment it computes the mass, gas and heat balance, distributes burden
and blast over eight rings, finds the reserve zone, the softening and melting
isotherms (the cohesive zone) and the coke windows, draws a section of the
furnace and writes a results text. cohesive-zone-batch runs the same
calculation from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
