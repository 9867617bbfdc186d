# Sources of this area: append paths relative to app/ to OSTREL_SOURCES and OSTREL_TEST_SOURCES
# (tests in tests/<Area>/).
list(APPEND OSTREL_SOURCES
    ApplicationWidgets/ApplicationControlWidget.cpp
    ApplicationWidgets/ApplicationControlWidget.h
    GetApplicationVersionSummary.cpp
    GetApplicationVersionSummary.h
    SettingsWidgets/DefaultApplicationsWidget.cpp
    SettingsWidgets/DefaultApplicationsWidget.h
    resources/Control.qrc)

list(APPEND OSTREL_TEST_SOURCES
    tests/Control/ApplicationControlWidgetTests.cpp
    tests/Control/DefaultApplicationsWidgetTests.cpp)
