# Sources of this area: append paths relative to app/ to OSTREL_SOURCES and OSTREL_TEST_SOURCES
# (tests in tests/<Area>/).
list(APPEND OSTREL_SOURCES
    FrameworkGui.cpp
    FrameworkGui.h
    resources/StyleSheets.qrc)

list(APPEND OSTREL_TEST_SOURCES
    tests/Window/FrameworkGuiTests.cpp)
