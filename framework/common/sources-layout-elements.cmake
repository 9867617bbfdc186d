# Sources of this area: append paths relative to framework/common to QUENBY_COMMON_SOURCES and
# QUENBY_COMMON_TEST_SOURCES (tests in framework/common/tests/<Area>/).
# Layout elements: their orientation, base widget and factory, and how modules register them.
list(APPEND QUENBY_COMMON_SOURCES
    Shared/Layout/LayoutElementSelfRegistration.cpp
    Shared/Layout/LayoutElementWidget.cpp
    Shared/Layout/LayoutElementsFactory.cpp
    Shared/Layout/Orientation.cpp
)
list(APPEND QUENBY_COMMON_TEST_SOURCES
    tests/LayoutElements/LayoutElementModuleTests.cpp
    tests/LayoutElements/LayoutElementWidgetTests.cpp
    tests/LayoutElements/LayoutElementsFactoryTests.cpp
)

# A module that provides layout elements the way element modules do, loaded by the tests.
suite_test_library(LayoutElementsTestModule
    SOURCES ${QUENBY_COMMON_DIR}/tests/LayoutElements/LayoutElementsTestModule.cpp
    QT Core Gui Widgets
    DEPENDS Quenby
    NO_PCH)
cmake_language(DEFER CALL add_dependencies QuenbyTests LayoutElementsTestModule)
