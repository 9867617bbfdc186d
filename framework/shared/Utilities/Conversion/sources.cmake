# Named converters (through a unit specification) and the percentage converter.
list(APPEND QUENBY_SOURCES
    Utilities/Conversion/NamedConverter.cpp
    Utilities/Conversion/PercentageValueConverter.cpp
)
list(APPEND QUENBY_TEST_SOURCES
    tests/Converters/NamedConverterTests.cpp
    tests/Converters/PercentageValueConverterTests.cpp
)
