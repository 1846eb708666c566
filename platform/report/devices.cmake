# The devices that draw the page model (renderer, PDF, printer, archive) and the page viewer
# widget. A target of their own keeps the engine free of widgets and printing.
add_library(zorva_report_devices STATIC
  include/report/DeviceError.h
  include/report/PageRenderer.h
  include/report/PdfDevice.h
  include/report/PrintDialogRunner.h
  include/report/ScriptedPrintDialogRunner.h
  include/report/PrinterDevice.h
  include/report/PrintProgress.h
  include/report/ArchiveFile.h
  include/report/ViewerLayout.h
  include/report/ViewerScrollBar.h
  include/report/PageViewer.h
  include/report/ReportPrinter.h
  src/devices/PageLayouts.h
  src/devices/PageLayouts.cpp
  src/devices/WriteError.h
  src/devices/PageRenderer.cpp
  src/devices/PdfDevice.cpp
  src/devices/PrintDialogRunner.cpp
  src/devices/ScriptedPrintDialogRunner.cpp
  src/devices/PrinterDevice.cpp
  src/devices/PrintProgress.cpp
  src/devices/ArchiveFile.cpp
  src/devices/ViewerLayout.cpp
  src/devices/ViewerScrollBar.cpp
  src/devices/PageViewer.cpp
  src/devices/ReportPrinter.cpp
)
set_target_properties(zorva_report_devices PROPERTIES AUTOMOC ON)
target_include_directories(zorva_report_devices PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
target_link_libraries(zorva_report_devices PUBLIC zorva_report zorva_ui Qt6::Gui Qt6::Widgets Qt6::PrintSupport)

set(_report_device_fixture tests/report_device_fixture.h tests/report_device_fixture.cpp)
zorva_add_test(report_device_renderer_test
  SOURCES tests/report_device_renderer_test.cpp ${_report_device_fixture}
  LIBS zorva_report_devices)
zorva_add_test(report_device_pdf_test
  SOURCES tests/report_device_pdf_test.cpp ${_report_device_fixture}
  LIBS zorva_report_devices)
zorva_add_test(report_device_printer_test
  SOURCES tests/report_device_printer_test.cpp ${_report_device_fixture}
  LIBS zorva_report_devices)
zorva_add_test(report_device_archive_test
  SOURCES tests/report_device_archive_test.cpp ${_report_device_fixture}
  LIBS zorva_report_devices)
zorva_add_test(report_device_report_test
  SOURCES tests/report_device_report_test.cpp ${_report_device_fixture}
  LIBS zorva_report_devices)
zorva_add_test(report_viewer_layout_test
  SOURCES tests/report_viewer_layout_test.cpp
  LIBS zorva_report_devices)
zorva_add_test(report_viewer_test
  SOURCES tests/report_viewer_test.cpp ${_report_device_fixture}
  LIBS zorva_report_devices)

if(BUILD_TESTING)
  add_executable(report_pdf_bench bench/PdfDeviceBench.cpp ${_report_device_fixture})
  target_include_directories(report_pdf_bench PRIVATE tests)
  target_link_libraries(report_pdf_bench PRIVATE zorva_report_devices benchmark::benchmark)
endif()
