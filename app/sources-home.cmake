# Sources of this area: append paths relative to app/ to OSTREL_SOURCES and OSTREL_TEST_SOURCES
# (tests in tests/<Area>/).
list(APPEND OSTREL_SOURCES
    ApplicationWidgets/ApplicationHomeWidget.cpp
    ApplicationWidgets/ApplicationHomeWidget.h
    ApplicationWidgets/ApplicationMainWidget.cpp
    ApplicationWidgets/ApplicationMainWidget.h
    ApplicationWidgets/ApplicationSettingsWidget.cpp
    ApplicationWidgets/ApplicationSettingsWidget.h
    resources/Settings.qrc)

list(APPEND OSTREL_TEST_SOURCES
    tests/Home/HomePageTests.cpp
    tests/Home/MainAreaTests.cpp
    tests/Home/SettingsPageTests.cpp)
