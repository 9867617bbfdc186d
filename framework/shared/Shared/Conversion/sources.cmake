# Unit and value conversion: SI prefixes, formats, unit specifications, time texts, Qt names.
# The parsers log under their module's name, so they belong to the foundation core.
list(APPEND QUENBY_CORE_SOURCES
    Shared/Conversion/LocalizedNumber.cpp
    Shared/Conversion/UnitConversion/SiPrefix.cpp
    Shared/Conversion/TimeStringConversion.cpp
)
list(APPEND QUENBY_SOURCES
    Shared/Conversion/UnitConversion/FormatSpecification.cpp
    Shared/Conversion/UnitConversion/UnitSpecification.cpp
    Shared/Conversion/UnitConversion/VisualizationSpecification.cpp
    Shared/Conversion/UnitConversion/Specification.cpp
    Shared/Conversion/DateTime/DateTimeFormattingType.cpp
    Shared/Conversion/QtConversion.cpp
    Shared/Conversion/QtKeyConversion.cpp
    Shared/Conversion/QtMouseButtonConversion.cpp
    Utilities/Conversion/ConverterInterface.cpp
    Utilities/Conversion/TimeValueConverter.cpp
)
list(APPEND QUENBY_TEST_SOURCES
    tests/Conversion/SiPrefixTests.cpp
    tests/Conversion/FormatSpecificationTests.cpp
    tests/Conversion/SpecificationTests.cpp
    tests/Conversion/TimeConversionTests.cpp
    tests/Conversion/QtConversionTests.cpp
)
