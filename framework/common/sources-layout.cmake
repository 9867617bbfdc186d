# Layout files (applications, entries, page specifications and instances) and the context of
# layout elements. Paths relative to framework/common.
list(APPEND QUENBY_COMMON_SOURCES
    Shared/Layout/Layout.cpp
    Shared/Layout/LayoutApplication.cpp
    Shared/Layout/LayoutApplicationConverter.cpp
    Shared/Layout/LayoutApplicationEntry.cpp
    Shared/Layout/LayoutApplicationEntry_p.h
    Shared/Layout/LayoutApplicationEntryConverter.cpp
    Shared/Layout/LayoutConverter.cpp
    Shared/Layout/LayoutInstance.cpp
    Shared/Layout/LayoutInstanceElement.cpp
    Shared/Layout/LayoutSpecification.cpp
    Shared/Layout/LayoutSpecificationElement.cpp
    Utilities/Layout/LayoutElementContext.cpp
)
list(APPEND QUENBY_COMMON_TEST_SOURCES
    tests/Layout/LayoutApplicationTests.cpp
    tests/Layout/LayoutElementContextTests.cpp
    tests/Layout/LayoutSpecificationTests.cpp
    tests/Layout/resources/LayoutTests.qrc
)
