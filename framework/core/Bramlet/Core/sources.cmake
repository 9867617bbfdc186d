# Sources of this area: append to BRAMLET_SOURCES, BRAMLET_TEST_SOURCES (paths relative to framework/core), BRAMLET_QT, BRAMLET_DEPENDS.
