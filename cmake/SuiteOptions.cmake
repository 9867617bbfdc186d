# Compiler, output and speed settings shared by every target of the suite.

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()
# Release builds, without debug info: scripts/test (CI) compiles quickly at -O1; scripts/run and
# benchmark figures use SUITE_OPTIMIZE (-O2, NDEBUG).
option(SUITE_OPTIMIZE "Optimised Release build (-O2, NDEBUG)" OFF)
if(SUITE_OPTIMIZE)
    set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)
else()
    set(CMAKE_CXX_FLAGS_RELEASE "-O1" CACHE STRING "" FORCE)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    # Without this sloppiness ccache refuses every compile that uses a precompiled header.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE_PROGRAM})
endif()

set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOUIC ON)
set(CMAKE_AUTORCC ON)

option(SUITE_UNITY_BUILD "Build in unity batches (CI)" OFF)
set(CMAKE_UNITY_BUILD ${SUITE_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)

# The built tree runs in place.
set(SUITE_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(SUITE_LIB_DIR ${CMAKE_BINARY_DIR}/lib)
set(SUITE_PLUGIN_DIR ${CMAKE_BINARY_DIR}/lib/plugins)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${SUITE_BIN_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${SUITE_LIB_DIR})
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${SUITE_LIB_DIR}/static)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_BUILD_RPATH "\$ORIGIN/../lib;\$ORIGIN/..;\$ORIGIN")
set(CMAKE_INSTALL_RPATH "\$ORIGIN/../lib;\$ORIGIN/..;\$ORIGIN")

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# Q_SIGNALS, Q_SLOTS and Q_EMIT only: the short keywords clash with other libraries.
add_compile_definitions(QT_DISABLE_DEPRECATED_BEFORE=0x050F00 QT_NO_KEYWORDS)

# Sanitizer builds (scripts/test --sanitize / --tsan): "address" for AddressSanitizer with
# UndefinedBehaviorSanitizer, "thread" for ThreadSanitizer.
set(SUITE_SANITIZE "" CACHE STRING "Sanitizer build: address or thread")
if(SUITE_SANITIZE STREQUAL "address")
    # The plug-ins build without the vptr check (see _suite_configure).
    set(SUITE_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined)
elseif(SUITE_SANITIZE STREQUAL "thread")
    set(SUITE_SANITIZE_FLAGS -fsanitize=thread)
elseif(NOT SUITE_SANITIZE STREQUAL "")
    message(FATAL_ERROR "SUITE_SANITIZE must be address, thread or empty")
endif()
if(SUITE_SANITIZE_FLAGS)
    # Line tables are enough for the reports' stacks and compile much faster than full -g.
    add_compile_options(${SUITE_SANITIZE_FLAGS} -fno-omit-frame-pointer -O1 -g1)
    add_link_options(${SUITE_SANITIZE_FLAGS})
endif()

# Fuzz targets (fuzz/, see its README): clang's libFuzzer, in a build folder of their own
# configured with CMAKE_CXX_COMPILER=clang++. Every target is instrumented for coverage and
# checked by AddressSanitizer and UndefinedBehaviorSanitizer (vptr off, as above).
option(SUITE_FUZZ "Build the fuzz targets (clang and libFuzzer)" OFF)
if(SUITE_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "SUITE_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    set(SUITE_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=vptr
                         -fno-sanitize-recover=undefined)
    add_compile_options(${SUITE_FUZZ_FLAGS} -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=address,undefined)
endif()
