# What ships and where it goes (`cmake --install`), the manual pages made from the
# programs' own --help, and the Debian package (`cpack`, see scripts/package.sh).
# Tests, benchmarks, fuzz targets and the contracts generator are build-time only.
set(ZORVA_PROGRAMS zorva-host zorva-dialogs zorva-contracts zorva-erpdb)
set(ZORVA_SHIPPED_LIBRARIES D84339_AD17192 zorva_erpdb)

# Installed programs look for the libraries in the library folder relative to themselves;
# the module finds the client library beside it.
set_target_properties(${ZORVA_PROGRAMS} PROPERTIES INSTALL_RPATH "$ORIGIN/${ZORVA_LIBDIR_FROM_BINDIR}")
set_target_properties(${ZORVA_SHIPPED_LIBRARIES} PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS ${ZORVA_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${ZORVA_SHIPPED_LIBRARIES} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

# Manual pages: help2man runs each program's --help and --version at build time (the GUI
# programs on Qt's offscreen platform; in a UTF-8 locale, which keeps the accented texts). Not in sanitizer
# builds, which are never installed and whose leak check would judge programs run only to
# print their help.
if(NOT ZORVA_SANITIZE)
  find_program(HELP2MAN help2man REQUIRED)
  set(zorva-host_SUMMARY "sample ERP host that loads the VEN121 shipment forecast module")
  set(zorva-dialogs_SUMMARY "workbench for the VEN121 module's dialogs")
  set(zorva-contracts_SUMMARY "the SOAP client contracts the VEN121 module registers")
  set(zorva-erpdb_SUMMARY "create and query the embedded ERP database")
  set(man_pages)
  foreach(program IN LISTS ZORVA_PROGRAMS)
    set(page ${CMAKE_BINARY_DIR}/man/man1/${program}.1)
    add_custom_command(OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man/man1
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
              ${HELP2MAN} --locale=C.UTF-8 --no-info --section=1
              --name=${${program}_SUMMARY} --include=${CMAKE_SOURCE_DIR}/cmake/man-see-also.h2m
              --output=${page} $<TARGET_FILE:${program}>
      DEPENDS ${program} ${CMAKE_SOURCE_DIR}/cmake/man-see-also.h2m
      COMMENT "Manual page ${program}(1)"
      VERBATIM)
    list(APPEND man_pages ${page})
  endforeach()
  add_custom_target(man_pages ALL DEPENDS ${man_pages})
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# Installs into a temporary folder and runs the installed programs from there.
if(BUILD_TESTING AND NOT ZORVA_SANITIZE)
  add_test(NAME install_layout COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-install.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(install_layout PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorva-ven121)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "VEN121 shipment forecast module with a sample ERP host and database")
set(CPACK_PACKAGE_DESCRIPTION "The report module that opens VEN121 - Previsão de Embarque, the sample ERP \
host that loads it (with a batch mode that prints the forecast as PDF), the workbench for its dialogs, \
the SOAP contracts tool and the embedded ERP database with its tool.")
# Who maintains the package is not known; the field must not be empty.
set(CPACK_PACKAGE_CONTACT "unknown")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# Library dependencies from dpkg-shlibdeps; the PDF texts need the Liberation fonts, which
# fontconfig finds at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_STRIP_FILES ON)
include(CPack)
