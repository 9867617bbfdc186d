# One helper per kind of target. Each takes the target's name, its sources, the Qt modules
# and the libraries it needs; flags, visibility, the export define, the module name, the
# output folder and precompiled headers come from here.
#
#   suite_library(Quenby SOURCES ... QT Core Widgets DEPENDS rapidjson)
#   suite_plugin(Lindquar SOURCES ... QT Sql EMBED_FOUNDATION)
#   suite_module(Sorvind SOURCES ... DEPENDS Quenby)
#   suite_program(Ostrel SOURCES ... DEPENDS Quenby)
#   suite_program_parts(OstrelParts MODULE_NAME Ostrel SOURCES ... DEPENDS Quenby)
#   suite_test(QuenbyTests SOURCES ... DEPENDS Quenby)

set(SUITE_PCH_HEADERS
    <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant>
    <QtCore/QList> <QtCore/QHash> <QtCore/QMap> <QtCore/QMutex> <QtCore/QSharedPointer>
    <memory> <functional> <vector> <map>)

# Sources of the foundation that other libraries compile into themselves under their own
# module name (filled by framework/shared).
define_property(GLOBAL PROPERTY SUITE_FOUNDATION_SOURCES
    BRIEF_DOCS "Foundation sources compiled into embedding libraries"
    FULL_DOCS "Absolute paths of the foundation core sources")

function(suite_add_foundation_sources)
    foreach(src IN LISTS ARGN)
        get_filename_component(abs ${src} ABSOLUTE)
        set_property(GLOBAL APPEND PROPERTY SUITE_FOUNDATION_SOURCES ${abs})
    endforeach()
endfunction()

function(_suite_configure target kind)
    cmake_parse_arguments(ARG "EMBED_FOUNDATION;NO_PCH" "MODULE_NAME;OUTPUT_DIR"
        "SOURCES;QT;DEPENDS;PRIVATE_DEPENDS;INCLUDES;DEFINES" ${ARGN})
    target_sources(${target} PRIVATE ${ARG_SOURCES})
    set(module_name ${target})
    if(ARG_MODULE_NAME)
        set(module_name ${ARG_MODULE_NAME})
    endif()
    string(TOUPPER ${target} upper)
    target_compile_definitions(${target} PRIVATE
        MODULE_NAME="${module_name}" ${upper}_LIBRARY ${ARG_DEFINES})
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_INCLUDES})
    set(qt_libs Qt5::Core)
    foreach(m IN LISTS ARG_QT)
        list(APPEND qt_libs Qt5::${m})
    endforeach()
    list(REMOVE_DUPLICATES qt_libs)
    target_link_libraries(${target} PUBLIC ${qt_libs} ${ARG_DEPENDS})
    if(ARG_PRIVATE_DEPENDS)
        target_link_libraries(${target} PRIVATE ${ARG_PRIVATE_DEPENDS})
    endif()
    if(ARG_EMBED_FOUNDATION)
        get_property(foundation GLOBAL PROPERTY SUITE_FOUNDATION_SOURCES)
        target_sources(${target} PRIVATE ${foundation})
        target_include_directories(${target} PRIVATE ${SUITE_FOUNDATION_INCLUDE_DIR})
        # The embedded copy is hidden: its symbols never meet Quenby's.
        target_compile_definitions(${target} PRIVATE QUENBY_EMBEDDED)
        target_link_libraries(${target} PRIVATE Qt5::Core ${SUITE_FOUNDATION_LIBRARIES})
    endif()
    if(NOT ARG_NO_PCH)
        target_precompile_headers(${target} PRIVATE ${SUITE_PCH_HEADERS})
    endif()
    if(ARG_OUTPUT_DIR)
        set_target_properties(${target} PROPERTIES
            LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIR}
            RUNTIME_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIR})
    endif()
endfunction()

# A shared library of the framework (Quenby, Bramlet, Ambrisk, Trastor).
function(suite_library target)
    add_library(${target} SHARED)
    _suite_configure(${target} library ${ARGN})
    target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# A plug-in that a host loads from a search path (core plug-ins, step-type plug-ins).
function(suite_plugin target)
    add_library(${target} MODULE)
    _suite_configure(${target} plugin OUTPUT_DIR ${SUITE_PLUGIN_DIR} ${ARGN})
    set_target_properties(${target} PROPERTIES PREFIX "lib")
endfunction()

# An application module that the main program loads.
function(suite_module target)
    add_library(${target} MODULE)
    _suite_configure(${target} module OUTPUT_DIR ${SUITE_PLUGIN_DIR} ${ARGN})
    set_target_properties(${target} PROPERTIES PREFIX "lib")
endfunction()

function(suite_program target)
    add_executable(${target})
    _suite_configure(${target} program ${ARGN})
endfunction()

# The sources of a program, built once for the program and for its tests; give it the program's
# name as MODULE_NAME so that both log under it.
function(suite_program_parts target)
    add_library(${target} STATIC)
    _suite_configure(${target} program ${ARGN})
    target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# A GoogleTest executable; its cases are discovered by ctest when the tests run.
function(suite_test target)
    add_executable(${target})
    _suite_configure(${target} test ${ARGN})
    target_link_libraries(${target} PRIVATE SuiteTesting)
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# A helper library built only for tests (a tiny plug-in, a second logging module).
function(suite_test_library target)
    add_library(${target} SHARED)
    _suite_configure(${target} testlib OUTPUT_DIR ${CMAKE_BINARY_DIR}/lib/test ${ARGN})
    set_target_properties(${target} PROPERTIES PREFIX "lib")
endfunction()

# Benchmarks of a library: suite_add_benchmarks(Quenby Bench.cpp ...) adds them to the
# executable <Library>Benchmarks, made in benchmarks/ (built, not run by CI).
function(suite_add_benchmarks library)
    foreach(src IN LISTS ARGN)
        get_filename_component(abs ${src} ABSOLUTE)
        set_property(GLOBAL APPEND PROPERTY SUITE_BENCHMARKS_${library} ${abs})
    endforeach()
    set_property(GLOBAL APPEND PROPERTY SUITE_BENCHMARKED_LIBRARIES ${library})
endfunction()
