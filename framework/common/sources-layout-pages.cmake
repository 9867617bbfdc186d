# Sources of this area: append paths relative to framework/common to QUENBY_COMMON_SOURCES and
# QUENBY_COMMON_TEST_SOURCES (tests in framework/common/tests/<Area>/).
# The pages of a layout application's main and settings areas, built from the entries' layouts.
list(APPEND QUENBY_COMMON_SOURCES
    Utilities/Layout/LayoutClientMain.cpp
    Utilities/Layout/LayoutClientPageBuilder.cpp
    Utilities/Layout/LayoutClientSettings.cpp
)
list(APPEND QUENBY_COMMON_TEST_SOURCES
    tests/LayoutPages/LayoutClientPagesTests.cpp
)
# A layout application as an application plug-in: the client, its controller, current-entry
# attribute and name translator, and one client per GUI context and identification.
list(APPEND QUENBY_COMMON_SOURCES
    Utilities/ApplicationPlugins/ApplicationInstanceToContextMapper.h
    Utilities/Layout/CurrentLayoutEntryParser.cpp
    Utilities/Layout/LayoutApplicationNameTranslator.cpp
    Utilities/Layout/LayoutClient.cpp
    Utilities/Layout/LayoutClientController.cpp
)
list(APPEND QUENBY_COMMON_TEST_SOURCES
    tests/LayoutPages/LayoutClientTests.cpp
)
