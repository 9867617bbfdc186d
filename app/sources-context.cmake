# Sources of this area: append paths relative to app/ to OSTREL_SOURCES and OSTREL_TEST_SOURCES
# (tests in tests/<Area>/).
list(APPEND OSTREL_SOURCES
    ApplicationPaths.h
    DefaultDirectories.cpp
    DefaultDirectories.h
    FrameworkGuiApplicationLoader.cpp
    FrameworkGuiApplicationLoader.h
    FrameworkGuiCommandLineParser.cpp
    FrameworkGuiCommandLineParser.h
    FrameworkGuiContextUser.cpp
    FrameworkGuiContextUser.h
    GetApplications.cpp
    GetApplications.h
    GetModuleFileInfo.cpp
    GetModuleFileInfo.h
    GetSettingsListElements.cpp
    GetSettingsListElements.h
    ListAttributeChange.cpp
    ListAttributeChange.h
    UserDefinedOptionsParser.cpp
    UserDefinedOptionsParser.h
    Utilities/AppendUniqueElementsToAttributeList.cpp
    Utilities/AppendUniqueElementsToAttributeList.h)
list(APPEND OSTREL_TEST_SOURCES
    tests/Context/ApplicationLoaderTests.cpp
    tests/Context/CommandLineTests.cpp
    tests/Context/ContextTestSupport.h
    tests/Context/GuiContextTests.cpp)

# Tiny application modules that the loader tests load at run time, in two directories below
# lib/test/context-modules: target|folder|variant.
set(OSTREL_CONTEXT_TEST_MODULES
    "ContextModuleOne|one|1"
    "ContextModuleBroken|one|2"
    "ContextModuleThree|two|3")
foreach(module IN LISTS OSTREL_CONTEXT_TEST_MODULES)
    string(REPLACE "|" ";" fields "${module}")
    list(GET fields 0 target)
    list(GET fields 1 folder)
    list(GET fields 2 variant)
    suite_test_library(${target}
        SOURCES tests/Context/ContextApplicationModule.cpp
        QT Core Gui Widgets
        DEPENDS Quenby
        DEFINES CONTEXT_MODULE_VARIANT=${variant}
        NO_PCH)
    set_target_properties(${target} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib/test/context-modules/${folder})
endforeach()

# The tests load the framework core from beside Quenby, a refused core and the modules above.
list(APPEND OSTREL_TEST_DEPENDS Bramlet FakeCoreForeignHash ContextModuleOne ContextModuleBroken
    ContextModuleThree)
