# Sources of this area: append to QUENBY_CORE_SOURCES (also compiled into other libraries), QUENBY_SOURCES, QUENBY_TEST_SOURCES (paths relative to framework/shared).
list(APPEND QUENBY_CORE_SOURCES
    Shared/Hierarchy/HierarchyStringPath.cpp
    Shared/Hierarchy/HierarchyNodePathSynchronizer.cpp
    Shared/Hierarchy/HierarchyStringPathLink.cpp
    Shared/Hierarchy/HierarchyNode.cpp
    Shared/Hierarchy/HierarchyNodeInstance.cpp
    Shared/Hierarchy/HierarchyNodeLink.cpp
    Shared/Hierarchy/HierarchyNodeReference.cpp
    Shared/SettingsWrapper/SettingsWrapper.cpp
    Shared/VersionInformation/IdentifierMapping.cpp
    Shared/VersionInformation/ModuleFilePath.cpp
    Shared/VersionInformation/VersionInformation.cpp
)
list(APPEND QUENBY_TEST_SOURCES
    tests/Hierarchy/HierarchyPathTests.cpp
    tests/Hierarchy/HierarchyNodeTests.cpp
    tests/Hierarchy/HierarchyNodeLinkTests.cpp
    tests/SettingsWrapper/SettingsWrapperTests.cpp
    tests/VersionInformation/VersionInformationTests.cpp
    tests/VersionInformation/resources/VersionInformationTests.qrc
)
suite_add_benchmarks(Quenby benchmarks/HierarchyBenchmarks.cpp)
