# The application framework's library loading, module interfaces, visitors, GUI contexts,
# application widgets and project information. Paths relative to framework/common.
list(APPEND QUENBY_COMMON_SOURCES
    Shared/GuiContexts/GuiContexts.cpp
    Shared/LibTools/LibraryFunctionLoader.cpp
    Shared/LibTools/LibraryLoader.cpp
    Shared/ProjectInformation/ProjectInformation.cpp
    Utilities/ApplicationPlugins/ApplicationPlugin.cpp
    Utilities/ApplicationPlugins/ApplicationPluginController.cpp
    Utilities/ApplicationWidgets/ApplicationWidget.cpp
    Utilities/ApplicationWidgets/DeleteEventProvider.cpp
    Utilities/AttributeLists.cpp
    Utilities/CoreLibrary.cpp
    Utilities/FrameworkLibrary.cpp
    Utilities/FrameworkVisitor.cpp
    Utilities/GuiContextVisitor.cpp
    Utilities/MeasurementLogic/MeasurementLogicLibrary.cpp
    Utilities/ScopedSignalBlocker.cpp
)
list(APPEND QUENBY_COMMON_TEST_SOURCES
    tests/LibTools/FakeLibraryProbe.h
    tests/LibTools/LibraryLoaderTests.cpp
    tests/LibTools/FrameworkLibrariesTests.cpp
    tests/Framework/FrameworkCore.h
    tests/Framework/EndToEndTests.cpp
    tests/Framework/ApplicationModuleTests.cpp
    tests/Framework/ApplicationPluginControllerTests.cpp
    tests/Framework/FrameworkVisitorTests.cpp
    tests/Framework/GuiContextsTests.cpp
    tests/Framework/ProjectInformationTests.cpp
    tests/Framework/resources/FrameworkTests.qrc
)
