# Named converters (through a unit specification), the percentage converter and the loader of
# the unit specifications of a GUI context.
list(APPEND QUENBY_SOURCES
    Utilities/Conversion/NamedConverter.cpp
    Utilities/Conversion/PercentageValueConverter.cpp
    Utilities/Conversion/SpecificationLoader.cpp
)
list(APPEND QUENBY_TEST_SOURCES
    tests/Converters/NamedConverterTests.cpp
    tests/Converters/PercentageValueConverterTests.cpp
    tests/Converters/SpecificationLoaderTests.cpp
)
