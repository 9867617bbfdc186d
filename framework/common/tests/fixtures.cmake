# Test-only libraries of the application framework tests (tiny libraries loaded at run time).

# Stand-ins for the framework libraries, each in a folder of its own under lib/test with the
# file name of the library it replaces: target|output name|folder|definitions (comma-separated).
set(QUENBY_FAKE_LIBRARIES
    "FakeCore|Bramlet|fake-core|FAKE_CORE"
    "FakeCoreForeignHash|Bramlet|fake-core-foreign-hash|FAKE_CORE,FAKE_FOREIGN_HASH"
    "FakeMeasurementLogic|Ambrisk|fake-measurement-logic|FAKE_MEASUREMENT_LOGIC"
    "FakeMinimal|FakeMinimal|fake-minimal|FAKE_MINIMAL")
foreach(fake IN LISTS QUENBY_FAKE_LIBRARIES)
    string(REGEX REPLACE "[|,]" ";" fields "${fake}")
    list(GET fields 0 target)
    list(GET fields 1 output_name)
    list(GET fields 2 folder)
    list(SUBLIST fields 3 -1 defines)
    suite_test_library(${target}
        SOURCES ${QUENBY_COMMON_DIR}/tests/LibTools/FakeFrameworkLibrary.cpp
        INCLUDES ${CMAKE_SOURCE_DIR}/framework/core ${CMAKE_SOURCE_DIR}/framework/measurement-logic
        DEFINES ${defines}
        NO_PCH)
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME ${output_name}
        SOVERSION 1
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib/test/${folder})
    add_dependencies(QuenbyTests ${target})
endforeach()

# The application framework tests reach the framework core the way every module does: Quenby
# loads it at run time from beside itself.
add_dependencies(QuenbyTests Bramlet)
# The binding and monitor tests keep data entries in the SQLite storage plug-in.
add_dependencies(QuenbyTests Lindquar)
# The visitor tests run executions of the measurement logic, loaded from beside Quenby.
add_dependencies(QuenbyTests Ambrisk)
