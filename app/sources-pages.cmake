# Sources of this area: append paths relative to app/ to OSTREL_SOURCES and OSTREL_TEST_SOURCES
# (tests in tests/<Area>/).
list(APPEND OSTREL_SOURCES
    ApplicationWidgets/ApplicationAboutWidget.cpp
    ApplicationWidgets/ApplicationAboutWidget.h
    GetProjectInformation.cpp
    GetProjectInformation.h
    SettingsWidgets/ApplicationSettingsContentWidget.cpp
    SettingsWidgets/ApplicationSettingsContentWidget.h
    SettingsWidgets/CommonSettingsWidget.cpp
    SettingsWidgets/CommonSettingsWidget.h
    SettingsWidgets/ServiceApplicationsWidget.cpp
    SettingsWidgets/ServiceApplicationsWidget.h
    resources/Pages.qrc)

list(APPEND OSTREL_TEST_SOURCES
    tests/Pages/AboutPageTests.cpp
    tests/Pages/ApplicationSettingsContentTests.cpp
    tests/Pages/CommonSettingsTests.cpp
    tests/Pages/PagesTestSupport.h
    tests/Pages/ServiceApplicationsTests.cpp)
