# The log sink that re-emits log messages as signals.
list(APPEND QUENBY_SOURCES
    Utilities/Logging/CustomLogSink.cpp
)
list(APPEND QUENBY_TEST_SOURCES
    tests/Logging/CustomLogSinkTests.cpp
)
