# Sources of this area: append to BRAMLET_SOURCES, BRAMLET_TEST_SOURCES (paths relative to framework/core), BRAMLET_QT, BRAMLET_DEPENDS.

# The framework core's library boundary: exports, state, per-thread records, core objects,
# localization provider, internal settings and plug-in discovery; the repository thread and
# the hierarchy helpers both repositories use.
list(APPEND BRAMLET_SOURCES
    Bramlet/Core/BramletImplementation.cpp
    Bramlet/Core/BramletLocalizationInterfaceProvider.cpp
    Bramlet/Core/CoreExports.cpp
    Bramlet/Core/CoreStartup.cpp
    Bramlet/Core/HierarchyHelpers.cpp
    Bramlet/Core/HierarchyListPattern.cpp
    Bramlet/Core/InternalSettings.cpp
    Bramlet/Core/LibraryState.cpp
    Bramlet/Core/PluginDiscovery.cpp
    Bramlet/Core/RepositoryHierarchyThreadProvider.cpp
    Bramlet/Core/ThreadLocalData.cpp
)

# The library's version text ":/Bramlet.vft", filled in when the build is configured.
string(TIMESTAMP BRAMLET_BUILD_TIME "%Y/%m/%d %H:%M:%S")
string(TIMESTAMP BRAMLET_BUILD_YEAR "%Y")
execute_process(COMMAND git rev-parse --short=7 HEAD
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE BRAMLET_SOURCE_REVISION
    OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET)
if(NOT BRAMLET_SOURCE_REVISION)
    set(BRAMLET_SOURCE_REVISION 0000000)
endif()
configure_file(Bramlet/Core/resources/Bramlet.vft.in
    ${CMAKE_CURRENT_BINARY_DIR}/BramletVersion/Bramlet.vft NEWLINE_STYLE CRLF)
configure_file(Bramlet/Core/resources/Bramlet.qrc
    ${CMAKE_CURRENT_BINARY_DIR}/BramletVersion/Bramlet.qrc COPYONLY)
list(APPEND BRAMLET_SOURCES ${CMAKE_CURRENT_BINARY_DIR}/BramletVersion/Bramlet.qrc)

list(APPEND BRAMLET_TEST_SOURCES
    tests/Core/CoreLibraryTests.cpp
    tests/Core/CoreLocalizationTests.cpp
    tests/Core/InternalSettingsTests.cpp
    tests/Core/PluginDiscoveryTests.cpp
    tests/Core/RepositoryThreadTests.cpp
)

# Tiny plug-ins that the plug-in discovery tests load from a folder of their own:
# target|file suffix|definitions (comma-separated).
set(BRAMLET_CORE_TEST_PLUGINS
    "CorePluginMatching|.so|"
    "CorePluginForeignHash|.so|CORE_PLUGIN_FIXTURE_FOREIGN_HASH"
    "CorePluginWithoutExports|.so|CORE_PLUGIN_FIXTURE_NO_EXPORTS"
    "CorePluginBackendFile|.bp|"
    "CorePluginStorageFile|.sp|")
set(BRAMLET_CORE_TEST_PLUGIN_TARGETS)
foreach(plugin IN LISTS BRAMLET_CORE_TEST_PLUGINS)
    string(REPLACE "|" ";" fields "${plugin}")
    list(GET fields 0 target)
    list(GET fields 1 suffix)
    list(GET fields 2 defines)
    string(REPLACE "," ";" defines "${defines}")
    suite_test_library(${target}
        SOURCES tests/Core/CorePluginFixture.cpp tests/Core/resources/CorePluginFixture.qrc
        DEFINES ${defines}
        DEPENDS Quenby
        NO_PCH)
    set_target_properties(${target} PROPERTIES
        SUFFIX ${suffix}
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib/test/core-plugins)
    list(APPEND BRAMLET_CORE_TEST_PLUGIN_TARGETS ${target})
endforeach()
# The test program is made later in this folder's list file.
cmake_language(DEFER CALL add_dependencies BramletTests ${BRAMLET_CORE_TEST_PLUGIN_TARGETS})
