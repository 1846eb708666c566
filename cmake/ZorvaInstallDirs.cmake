# The installed layout (GNUInstallDirs: bin/, lib/ or lib/<multiarch>/ under /usr, share/man,
# share/doc/zorva-ven121). Included before the targets: the host is built knowing where the
# installed module is relative to itself, so that an installed tree works wherever it is
# placed (a DESTDIR, a package).
# A build folder configured before this file existed may hold an empty DOCDIR (a package
# found earlier included GNUInstallDirs), which would put the documents at the prefix.
if(NOT CMAKE_INSTALL_DOCDIR)
  set(CMAKE_INSTALL_DOCDIR "share/doc/zorva-ven121" CACHE PATH "Documentation (DOCDIR)" FORCE)
endif()
include(GNUInstallDirs)
file(RELATIVE_PATH ZORVA_LIBDIR_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
