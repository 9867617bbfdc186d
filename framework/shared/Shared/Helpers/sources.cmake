# Sources of this area: append to QUENBY_CORE_SOURCES (also compiled into other libraries), QUENBY_SOURCES, QUENBY_TEST_SOURCES (paths relative to framework/shared).

# Free helpers, double conversion, locales and the translation loader: also compiled into the
# framework core and its plug-ins.
list(APPEND QUENBY_CORE_SOURCES
    Shared/Helpers/Directories.cpp
    Shared/Helpers/IniFiles.cpp
    Shared/Helpers/IpAddresses.cpp
    Shared/Helpers/JsonFiles.cpp
    Shared/Helpers/Processes.cpp
    Shared/Helpers/Strings.cpp
    Shared/Helpers/TemporaryFiles.cpp
    Shared/Conversion/DoubleConversionFunctionWrapper.cpp
    Shared/Conversion/DoubleConversionHelper.cpp
    Shared/Localization/DistinctLocalesCache.cpp
    Shared/Localization/StringLocalizationFunctionWrapper.cpp
    Shared/Localization/StringLocalizationHelper.cpp
    Shared/Localization/LocalizationInterfaceProvider.cpp
    Shared/Localization/TranslationResourceLoader.cpp
)
list(APPEND QUENBY_CORE_QT Network Concurrent)

# Cross-process lock, JSON schema validation and the translatable widgets: Quenby only.
list(APPEND QUENBY_SOURCES
    Shared/Synchronization/SystemScopeLock.cpp
    Shared/JsonValidation/RapidJsonValidator/RapidJsonValidator.cpp
    Shared/JsonValidation/ValidateJsonAgainstSchema.cpp
    Shared/Localization/LanguageChangeMonitor.cpp
    Shared/Localization/TranslatableWidget.cpp
)

list(APPEND QUENBY_TEST_SOURCES
    tests/Helpers/DirectoriesAndProcessesTests.cpp
    tests/Helpers/IniFilesTests.cpp
    tests/Helpers/JsonFilesTests.cpp
    tests/Helpers/StringsTests.cpp
    tests/Helpers/TemporaryFilesTests.cpp
    tests/Conversion/DoubleConversionTests.cpp
    tests/Localization/LocalizationTests.cpp
    tests/Localization/TranslationTests.cpp
    tests/Synchronization/SystemScopeLockTests.cpp
    tests/JsonValidation/JsonValidationTests.cpp
)

# The translation tests' own tiny translations, compiled by lrelease next to the test helpers.
set(QUENBY_TEST_TRANSLATIONS
    tests/Localization/translations/TranslationTest_de_DE.ts
    tests/Localization/translations/TranslationTest_fr_FR.ts
)
set_source_files_properties(${QUENBY_TEST_TRANSLATIONS}
    PROPERTIES OUTPUT_LOCATION ${CMAKE_BINARY_DIR}/lib/test/translations)
qt5_add_translation(QUENBY_TEST_QM_FILES ${QUENBY_TEST_TRANSLATIONS})
add_custom_target(QuenbyTestTranslations ALL DEPENDS ${QUENBY_TEST_QM_FILES})
# The test target is made later, in tests/.
cmake_language(DEFER CALL add_dependencies QuenbyTests QuenbyTestTranslations)
