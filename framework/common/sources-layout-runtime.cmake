# Sources of this area: append paths relative to framework/common to QUENBY_COMMON_SOURCES and
# QUENBY_COMMON_TEST_SOURCES (tests in framework/common/tests/<Area>/).
# Entries of running layout applications: the entry list with its add and remove attributes,
# the row of buttons of an entry's tagged variants and the control panel of the entries.
list(APPEND QUENBY_COMMON_SOURCES
    Utilities/Layout/LayoutClientControl.cpp
    Utilities/Layout/LayoutClientGroupContainer.cpp
    Utilities/Layout/LayoutClientNavigationWidget.cpp
    Utilities/Layout/LayoutElementActionAttribute.cpp
    Utilities/Layout/LayoutInstanceList.cpp
    Utilities/Layout/resources/LayoutClientResources.qrc
)
list(APPEND QUENBY_COMMON_TEST_SOURCES
    tests/LayoutRuntime/LayoutClientControlTests.cpp
    tests/LayoutRuntime/LayoutClientNavigationWidgetTests.cpp
    tests/LayoutRuntime/LayoutElementActionAttributeTests.cpp
    tests/LayoutRuntime/LayoutInstanceListTests.cpp
)
