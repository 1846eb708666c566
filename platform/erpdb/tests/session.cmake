# Sessions, statements, the ERP's routines and installation, on real databases in temporary folders.
zorva_add_test(erpdb_session SOURCES SessionTest.cpp LIBS zorva_erpdb_core)
target_include_directories(erpdb_session PRIVATE ${ERPDB_PRIVATE_INCLUDE})
zorva_add_test(erpdb_session_values SOURCES SessionValueTest.cpp LIBS zorva_erpdb_core)
zorva_add_test(erpdb_installation SOURCES InstallationTest.cpp LIBS zorva_erpdb_core)
zorva_add_test(erpdb_routines SOURCES RoutineTest.cpp LIBS zorva_erpdb_core)
zorva_add_test(erpdb_client_library SOURCES SessionClientLibraryTest.cpp LIBS zorva_erpdb)
