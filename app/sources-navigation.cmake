# Sources of this area: append paths relative to app/ to OSTREL_SOURCES and OSTREL_TEST_SOURCES
# (tests in tests/<Area>/).
list(APPEND OSTREL_SOURCES
    Widgets/ControlWidgetContainer.cpp
    Widgets/ControlWidgetContainer.h
    Widgets/MainWidgetContainer.cpp
    Widgets/MainWidgetContainer.h
    Widgets/NavigationSelectionWidget.cpp
    Widgets/NavigationSelectionWidget.h
    Widgets/NavigationWidget.cpp
    Widgets/NavigationWidget.h)

list(APPEND OSTREL_TEST_SOURCES
    tests/Navigation/NavigationTests.cpp)
