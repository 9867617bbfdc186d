# One helper per kind of target. Each takes the target's name, its sources, the Qt modules
# and the libraries it needs; flags, visibility, the export define, the module name, the
# output folder and precompiled headers come from here. A keyword a helper does not know is an
# error.
#
#   suite_foundation(QuenbyFoundation SOURCES ... QT Network)
#   suite_interfaces(BramletInterfaces HEADERS ... QT Core)
#   suite_library(Quenby SOURCES ... QT Widgets DEPENDS BramletInterfaces)
#   suite_library_parts(BramletParts MODULE_NAME Bramlet SOURCES ... EMBED_FOUNDATION)
#   suite_library(Bramlet PARTS BramletParts SOVERSION 1)
#   suite_plugin(Lindquar SOURCES ... QT Sql EMBED_FOUNDATION EXPORT_MAP PluginExports.map)
#   suite_module(Sorvind SOURCES ... DEPENDS Quenby)
#   suite_program(Ostrel SOURCES ... DEPENDS OstrelParts)
#   suite_program_parts(OstrelParts MODULE_NAME Ostrel SOURCES ... DEPENDS Quenby)
#   suite_test(QuenbyTests SOURCES ... DEPENDS Quenby LOADS Bramlet)
#   suite_test_library(FakeCore SOURCES ... OUTPUT_NAME Bramlet OUTPUT_DIR ...)
#   suite_translations(QuenbyTestTranslations SOURCES ... OUTPUT_DIR ...)
#   suite_benchmark(QuenbyBenchmarks SOURCES ... DEPENDS Quenby)
#
# Keywords of the helpers that make a target from sources:
#   SOURCES          the target's files, relative to the calling folder
#   QT               Qt modules besides Core
#   DEPENDS          libraries the target and its users link (PRIVATE_DEPENDS: the target only)
#   INCLUDES         further include folders (a library's users see them too)
#   DEFINES          further compile definitions
#   LOADS            targets loaded at run time: built before this one, never linked
#   MODULE_NAME      the name the target logs under (default: the target's name)
#   EMBED_FOUNDATION compile the foundation in, hidden, under the target's own module name
#   PARTS            an object library whose code makes up the target
#   NO_UNITY         sources that are compiled on their own, outside the unity batches
#   NO_PCH           no precompiled headers (tiny fixtures)
#   OUTPUT_DIR, OUTPUT_NAME, SUFFIX, SOVERSION   where the file goes and what it is called
#   EXPORT_MAP       a linker version script: the only symbols the library shows
#   VERSION_TEXT     a <Name>.vft.in template, filled with the build's values into ":/<Name>.vft"

set(SUITE_PCH_HEADERS
    <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant>
    <QtCore/QList> <QtCore/QHash> <QtCore/QMap> <QtCore/QMutex> <QtCore/QSharedPointer>
    <memory> <functional> <vector> <map>)

# The one precompiled header of the build, which every target reuses: a header of its own per
# target costs about 70 MB of disk each. Call once, after Qt is found. GCC takes the header
# whatever the targets define; clang (the fuzz build) does not, so it builds without.
function(suite_precompiled_header)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        return()
    endif()
    set(source ${CMAKE_BINARY_DIR}/SuitePch.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Builds the suite's precompiled header.\n")
    add_library(SuitePch OBJECT ${source})
    set_target_properties(SuitePch PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
        UNITY_BUILD OFF)
    target_link_libraries(SuitePch PRIVATE Qt5::Core)
    target_precompile_headers(SuitePch PRIVATE ${SUITE_PCH_HEADERS})
endfunction()

# Fixtures of the tests: tiny libraries and files the tests load, each kind in a folder of its own.
set(SUITE_TEST_LIB_DIR ${CMAKE_BINARY_DIR}/lib/test)

function(_suite_reject_unknown target unparsed sources)
    if(unparsed)
        message(FATAL_ERROR "${target}: unknown arguments: ${unparsed}")
    endif()
    foreach(source IN LISTS sources)
        if(source MATCHES "^[A-Z][A-Z_]*$")
            message(FATAL_ERROR "${target}: '${source}' is no source file (a misspelt keyword?)")
        endif()
    endforeach()
endfunction()

function(_suite_qt_libraries out)
    set(libraries Qt5::Core)
    foreach(module IN LISTS ARGN)
        list(APPEND libraries Qt5::${module})
    endforeach()
    list(REMOVE_DUPLICATES libraries)
    set(${out} ${libraries} PARENT_SCOPE)
endfunction()

# The build's values that version texts carry: SUITE_BUILD_TIME, SUITE_BUILD_YEAR,
# SUITE_SOURCE_REVISION (7 hexadecimal digits), SUITE_FILE_VERSION (four numbers) and
# SUITE_PRODUCT_VERSION (three), set in the caller's scope.
function(suite_build_values)
    string(TIMESTAMP time "%Y/%m/%d %H:%M:%S")
    string(TIMESTAMP year "%Y")
    execute_process(COMMAND git rev-parse --short=7 HEAD
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        OUTPUT_VARIABLE revision
        OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET)
    if(NOT revision)
        set(revision 0000000)
    endif()
    set(SUITE_BUILD_TIME "${time}" PARENT_SCOPE)
    set(SUITE_BUILD_YEAR "${year}" PARENT_SCOPE)
    set(SUITE_SOURCE_REVISION "${revision}" PARENT_SCOPE)
    set(product "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}")
    set(build "${PROJECT_VERSION_TWEAK}")
    if(build STREQUAL "")
        set(build 0)
    endif()
    set(SUITE_FILE_VERSION "${product}.${build}" PARENT_SCOPE)
    set(SUITE_PRODUCT_VERSION "${product}" PARENT_SCOPE)
endfunction()

# The resource ":/<Name>.vft" from the template <Name>.vft.in, filled with the build's time, year,
# source revision and the project's version.
function(_suite_version_text target template)
    get_filename_component(name ${template} NAME)
    string(REGEX REPLACE "\\.in$" "" name ${name})
    suite_build_values()
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}Version)
    configure_file(${template} ${folder}/${name} @ONLY NEWLINE_STYLE CRLF)
    file(CONFIGURE OUTPUT ${folder}/${target}Version.qrc CONTENT
"<RCC>
    <qresource prefix=\"/\">
        <file>${name}</file>
    </qresource>
</RCC>
")
    target_sources(${target} PRIVATE ${folder}/${target}Version.qrc)
endfunction()

function(_suite_configure target kind)
    cmake_parse_arguments(ARG "EMBED_FOUNDATION;NO_PCH"
        "MODULE_NAME;PARTS;OUTPUT_DIR;OUTPUT_NAME;SUFFIX;SOVERSION;EXPORT_MAP;VERSION_TEXT"
        "SOURCES;QT;DEPENDS;PRIVATE_DEPENDS;INCLUDES;DEFINES;LOADS;NO_UNITY" ${ARGN})
    _suite_reject_unknown(${target} "${ARG_UNPARSED_ARGUMENTS}" "${ARG_SOURCES}")
    set(module_name ${target})
    if(ARG_MODULE_NAME)
        set(module_name ${ARG_MODULE_NAME})
    endif()
    # The export define follows the module: BramletParts builds Bramlet's code.
    string(TOUPPER ${module_name} upper)

    target_sources(${target} PRIVATE ${ARG_SOURCES})
    target_compile_definitions(${target} PRIVATE
        MODULE_NAME="${module_name}" ${upper}_LIBRARY ${ARG_DEFINES})
    # A library's own folders are its users' include folders too.
    if(kind STREQUAL "library")
        target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_INCLUDES})
    else()
        target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_INCLUDES})
    endif()
    _suite_qt_libraries(qt_libraries ${ARG_QT})
    target_link_libraries(${target} PUBLIC ${qt_libraries} ${ARG_DEPENDS})
    if(ARG_PRIVATE_DEPENDS)
        target_link_libraries(${target} PRIVATE ${ARG_PRIVATE_DEPENDS})
    endif()
    if(ARG_PARTS)
        target_link_libraries(${target} PRIVATE ${ARG_PARTS})
        set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
    endif()
    if(ARG_EMBED_FOUNDATION)
        # The embedded copy is hidden: its symbols never meet Quenby's.
        target_link_libraries(${target} PRIVATE QuenbyFoundation)
        target_compile_definitions(${target} PRIVATE QUENBY_EMBEDDED)
        if(kind STREQUAL "library")
            # The library's headers include foundation headers.
            target_include_directories(${target} INTERFACE
                $<TARGET_PROPERTY:QuenbyFoundation,INTERFACE_INCLUDE_DIRECTORIES>)
        endif()
    endif()
    if(ARG_VERSION_TEXT)
        _suite_version_text(${target} ${ARG_VERSION_TEXT})
    endif()
    if(ARG_NO_UNITY)
        set_source_files_properties(${ARG_NO_UNITY} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
    if(ARG_SOURCES AND NOT ARG_NO_PCH AND TARGET SuitePch)
        target_precompile_headers(${target} REUSE_FROM SuitePch)
    endif()
    if(ARG_LOADS)
        add_dependencies(${target} ${ARG_LOADS})
    endif()
    if(ARG_EXPORT_MAP)
        get_filename_component(map ${ARG_EXPORT_MAP} ABSOLUTE)
        # Everything resolves within the library; it shows only what the map names. (Not in the
        # fuzz build: clang leaves the sanitizer and fuzzer runtimes to the executable.)
        if(NOT SUITE_FUZZ)
            target_link_options(${target} PRIVATE -Wl,--no-undefined)
        endif()
        target_link_options(${target} PRIVATE -Wl,--version-script=${map})
        set_target_properties(${target} PROPERTIES LINK_DEPENDS ${map})
        if(SUITE_SANITIZE STREQUAL "address")
            # The vptr check needs the type information of every class it meets, and such a
            # library resolves nothing outside itself: the core's notification tasks, which its
            # copy of the core's thread pool runs, have theirs in the core only.
            target_compile_options(${target} PRIVATE -fno-sanitize=vptr)
        endif()
    endif()
    if(ARG_OUTPUT_DIR)
        set_target_properties(${target} PROPERTIES
            LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIR}
            RUNTIME_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIR})
    endif()
    foreach(property OUTPUT_NAME SUFFIX SOVERSION)
        if(ARG_${property})
            set_target_properties(${target} PROPERTIES ${property} ${ARG_${property}})
        endif()
    endforeach()
endfunction()

# The foundation: sources that Quenby compiles in and exports, and that every target with
# EMBED_FOUNDATION compiles again into itself. Users compile the sources, so this target only
# carries them with their include folder and Qt modules.
function(suite_foundation target)
    cmake_parse_arguments(ARG "" "" "SOURCES;QT" ${ARGN})
    _suite_reject_unknown(${target} "${ARG_UNPARSED_ARGUMENTS}" "${ARG_SOURCES}")
    add_library(${target} INTERFACE)
    target_sources(${target} INTERFACE ${ARG_SOURCES})
    target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    _suite_qt_libraries(qt_libraries ${ARG_QT})
    target_link_libraries(${target} INTERFACE ${qt_libraries})
endfunction()

# The headers that cross a library's boundary, and only those: its users find them under their
# usual paths in a folder of links in the build tree, so that the library's other headers are
# out of their reach.
function(suite_interfaces target)
    cmake_parse_arguments(ARG "" "" "HEADERS;QT;DEPENDS" ${ARGN})
    _suite_reject_unknown(${target} "${ARG_UNPARSED_ARGUMENTS}" "${ARG_HEADERS}")
    set(folder ${CMAKE_BINARY_DIR}/interfaces/${target})
    file(REMOVE_RECURSE ${folder})
    foreach(header IN LISTS ARG_HEADERS)
        set(source ${CMAKE_CURRENT_SOURCE_DIR}/${header})
        if(NOT EXISTS ${source})
            message(FATAL_ERROR "${target}: no header ${source}")
        endif()
        get_filename_component(link_folder ${folder}/${header} DIRECTORY)
        file(MAKE_DIRECTORY ${link_folder})
        file(CREATE_LINK ${source} ${folder}/${header} SYMBOLIC)
    endforeach()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${folder})
    _suite_qt_libraries(qt_libraries ${ARG_QT})
    target_link_libraries(${target} INTERFACE ${qt_libraries} ${ARG_DEPENDS})
endfunction()

# What the program needs at run time: the libraries, plug-ins, modules, programs and translations
# outside the tests', benchmarks' and fuzzers' folders. scripts/run builds only these, through the
# target "suite-run" (suite_run_target_aggregate, called last by the root list file).
function(suite_run_target target)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT folder MATCHES "(^|/)(tests|benchmarks|fuzz)(/|$)")
        set_property(GLOBAL APPEND PROPERTY SUITE_RUN_TARGETS ${target})
    endif()
endfunction()

function(suite_run_target_aggregate)
    get_property(targets GLOBAL PROPERTY SUITE_RUN_TARGETS)
    add_custom_target(suite-run)
    add_dependencies(suite-run ${targets})
endfunction()

# A shared library of the framework (Quenby, Bramlet, Ambrisk, Trastor), from its sources or
# from its PARTS.
function(suite_library target)
    add_library(${target} SHARED)
    _suite_configure(${target} library ${ARGN})
    suite_run_target(${target})
endfunction()

# The code of a library, compiled once for the library (PARTS) and for its tests; give it the
# library's name as MODULE_NAME, so that both log under it and build with its export define.
function(suite_library_parts target)
    add_library(${target} OBJECT)
    _suite_configure(${target} library ${ARGN})
endfunction()

# A plug-in that a host loads from a search path (core plug-ins, step-type plug-ins).
function(suite_plugin target)
    add_library(${target} MODULE)
    _suite_configure(${target} plugin OUTPUT_DIR ${SUITE_PLUGIN_DIR} ${ARGN})
    set_target_properties(${target} PROPERTIES PREFIX "lib")
    suite_run_target(${target})
endfunction()

# An application module that the main program loads.
function(suite_module target)
    add_library(${target} MODULE)
    _suite_configure(${target} module OUTPUT_DIR ${SUITE_PLUGIN_DIR} ${ARGN})
    set_target_properties(${target} PROPERTIES PREFIX "lib")
    suite_run_target(${target})
endfunction()

# The translation catalogues ":/Translations/<Module>_<locale>.qm" of a module, compiled by
# lrelease from the .ts files in <Module>/resources/translations of the calling folder.
function(suite_module_translations target)
    set(ts_files)
    foreach(locale de_DE en_US es_ES ru_RU zh_CN)
        list(APPEND ts_files
            ${CMAKE_CURRENT_SOURCE_DIR}/${target}/resources/translations/${target}_${locale}.ts)
    endforeach()
    suite_translation_resources(${target} ${ts_files})
endfunction()

# ThreadSanitizer builds put the library that shows Qt's locks to the sanitizer first among an
# executable's libraries, so that its functions take the place of Qt's in every library loaded.
function(_suite_sanitizer_executable target)
    if(SUITE_SANITIZE STREQUAL "thread")
        add_dependencies(${target} SuiteTsanQtLocks)
        target_link_options(${target} PRIVATE
            -Wl,--no-as-needed $<TARGET_FILE:SuiteTsanQtLocks> -Wl,--as-needed)
    endif()
endfunction()

function(suite_program target)
    add_executable(${target})
    _suite_configure(${target} program ${ARGN})
    _suite_sanitizer_executable(${target})
    suite_run_target(${target})
endfunction()

# The sources of a program, built once for the program and for its tests; give it the program's
# name as MODULE_NAME so that both log under it.
function(suite_program_parts target)
    add_library(${target} STATIC)
    _suite_configure(${target} library ${ARGN})
endfunction()

# A GoogleTest executable; its cases are discovered by ctest when the tests run. TIMEOUT gives
# each case a bound of its own instead of the one ctest is given.
function(suite_test target)
    cmake_parse_arguments(SUITE_TEST "" "TIMEOUT" "" ${ARGN})
    add_executable(${target})
    _suite_configure(${target} test ${SUITE_TEST_UNPARSED_ARGUMENTS})
    target_link_libraries(${target} PRIVATE SuiteTesting)
    _suite_sanitizer_executable(${target})
    set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(SUITE_TEST_TIMEOUT)
        list(APPEND properties TIMEOUT ${SUITE_TEST_TIMEOUT})
    endif()
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ${properties})
    # scripts/test runs each program whole as well, in the folder ctest runs its cases in.
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/test-programs/${target}
        CONTENT "${CMAKE_CURRENT_BINARY_DIR}\n$<TARGET_FILE:${target}>\n")
endfunction()

# A library built only for tests (a tiny plug-in, a second logging module), in lib/test unless
# an OUTPUT_DIR says where.
function(suite_test_library target)
    add_library(${target} SHARED)
    _suite_configure(${target} testlib OUTPUT_DIR ${SUITE_TEST_LIB_DIR} ${ARGN})
    set_target_properties(${target} PROPERTIES PREFIX "lib")
endfunction()

# Translations compiled by lrelease into OUTPUT_DIR when everything is built.
function(suite_translations target)
    cmake_parse_arguments(ARG "" "OUTPUT_DIR" "SOURCES" ${ARGN})
    _suite_reject_unknown(${target} "${ARG_UNPARSED_ARGUMENTS}" "${ARG_SOURCES}")
    set_source_files_properties(${ARG_SOURCES} PROPERTIES OUTPUT_LOCATION ${ARG_OUTPUT_DIR})
    qt5_add_translation(qm_files ${ARG_SOURCES})
    add_custom_target(${target} ALL DEPENDS ${qm_files})
    suite_run_target(${target})
endfunction()

# The translation catalogues of a module compiled in as ":/Translations/<name>.qm": lrelease
# compiles the .ts files into the build tree and a generated resource file lists them.
function(suite_translation_resources target)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}Translations)
    set_source_files_properties(${ARGN} PROPERTIES OUTPUT_LOCATION ${folder})
    qt5_add_translation(qm_files ${ARGN})
    set(entries "")
    foreach(qm IN LISTS qm_files)
        get_filename_component(name ${qm} NAME)
        string(APPEND entries "        <file>${name}</file>\n")
    endforeach()
    set(qrc ${folder}/${target}Translations.qrc)
    file(CONFIGURE OUTPUT ${qrc} CONTENT
"<RCC>
    <qresource prefix=\"/Translations\">
${entries}    </qresource>
</RCC>
")
    set_source_files_properties(${qrc} PROPERTIES SKIP_AUTORCC ON)
    qt5_add_resources(rcc_sources ${qrc})
    target_sources(${target} PRIVATE ${rcc_sources})
endfunction()

# A Google Benchmark executable (built, never run by CI); nothing without Google Benchmark.
function(suite_benchmark target)
    if(NOT TARGET benchmark::benchmark)
        return()
    endif()
    add_executable(${target})
    _suite_configure(${target} benchmark NO_PCH ${ARGN})
    target_link_libraries(${target} PRIVATE SuiteBenchmarkMain benchmark::benchmark)
endfunction()
