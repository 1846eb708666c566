# The sample data generator (on real databases in temporary folders) and the zorva-erpdb tool.
# The generator's tests look at its rows through the private connection.
zorva_add_test(erpdb_sample_data SOURCES SampleDataTest.cpp
  LIBS zorva_erpdb_sample zorva_erpdb zorva_erpdb_erp Qt6::Gui SQLite::SQLite3)
target_include_directories(erpdb_sample_data PRIVATE ${ERPDB_PRIVATE_INCLUDE})
zorva_add_test(erpdb_sample_emblem SOURCES SampleEmblemTest.cpp LIBS zorva_erpdb_sample Qt6::Gui)
target_include_directories(erpdb_sample_emblem PRIVATE ${ERPDB_PRIVATE_INCLUDE})

zorva_add_test(erpdb_cli_arguments SOURCES CliArgumentsTest.cpp LIBS zorva_erpdb_cli)
zorva_add_test(erpdb_cli_application SOURCES CliApplicationTest.cpp LIBS zorva_erpdb_cli)
zorva_add_test(erpdb_cli_binary SOURCES CliBinaryTest.cpp LIBS)
add_dependencies(erpdb_cli_binary zorva-erpdb)
