# Sources of this area: append to QUENBY_CORE_SOURCES (also compiled into other libraries), QUENBY_SOURCES, QUENBY_TEST_SOURCES (paths relative to framework/shared).
