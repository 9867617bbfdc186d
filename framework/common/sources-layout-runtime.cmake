# Sources of this area: append paths relative to framework/common to QUENBY_COMMON_SOURCES and
# QUENBY_COMMON_TEST_SOURCES (tests in framework/common/tests/<Area>/).
# Entries of running layout applications: the entry list with its add and remove attributes,
# and the row of buttons of an entry's tagged variants.
list(APPEND QUENBY_COMMON_SOURCES
    Utilities/Layout/LayoutClientNavigationWidget.cpp
    Utilities/Layout/LayoutElementActionAttribute.cpp
    Utilities/Layout/LayoutInstanceList.cpp
)
list(APPEND QUENBY_COMMON_TEST_SOURCES
    tests/LayoutRuntime/LayoutClientNavigationWidgetTests.cpp
    tests/LayoutRuntime/LayoutElementActionAttributeTests.cpp
    tests/LayoutRuntime/LayoutInstanceListTests.cpp
)
