# Oracle SQL translation: the rewrites as text, and the results of Oracle statements run
# through a real installation. The module's own statements are tested next to the code
# that owns them (reports/forecast/tests).
zorva_add_test(erpdb_oracle_translator SOURCES OracleTranslatorTest.cpp LIBS zorva_erpdb_sql)
target_include_directories(erpdb_oracle_translator PRIVATE ${ERPDB_PRIVATE_INCLUDE})
zorva_add_test(erpdb_oracle_conformance SOURCES OracleConformanceTest.cpp LIBS zorva_erpdb_core)
