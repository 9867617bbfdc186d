# Sources of this area: append to BRAMLET_SOURCES, BRAMLET_TEST_SOURCES (paths relative to framework/core), BRAMLET_QT, BRAMLET_DEPENDS.

# The configuration repository: attributes, their tasks, validations and providers. The
# Core/ and Foundation/ folders hold the few framework-core and foundation classes it needs
# until their own areas provide them.
list(APPEND BRAMLET_SOURCES
    Bramlet/AppConfig/InternalSettingsProvider.cpp
    Bramlet/AppConfig/Core/HierarchyHelpers.cpp
    Bramlet/AppConfig/Core/HierarchyListPattern.cpp
    Bramlet/AppConfig/Core/RepositoryHierarchyThreadProvider.cpp
    Bramlet/AppConfig/Attributes/Attribute.cpp
    Bramlet/AppConfig/Attributes/AttributeCreateData.cpp
    Bramlet/AppConfig/Attributes/AttributeCreateTask.cpp
    Bramlet/AppConfig/Attributes/AttributeDeleteTask.cpp
    Bramlet/AppConfig/Attributes/AttributeReference.cpp
    Bramlet/AppConfig/Attributes/AttributeUpdateTask.cpp
    Bramlet/AppConfig/Attributes/CustomAttributeFunctions.cpp
    Bramlet/AppConfig/Validation/AttributeValidationInterface.cpp
    Bramlet/AppConfig/Validation/AttributeValidationRepository.cpp
    Bramlet/AppConfig/Validation/utils/ValidationContainer.cpp
    Bramlet/AppConfig/utils/AppConfigRepositoryEventThreadUser.cpp
    Bramlet/AppConfig/utils/AttributesManipulationProvider.cpp
    Bramlet/AppConfig/utils/AttributesQueryProvider.cpp
    Bramlet/AppConfig/utils/RepositoryAttributeValidationProvider.cpp
    Bramlet/AppConfig/utils/RepositoryProvider.cpp
)

list(APPEND BRAMLET_TEST_SOURCES
    tests/AppConfig/AttributeTests.cpp
    tests/AppConfig/AttributeTaskTests.cpp
    tests/AppConfig/RepositoryProviderTests.cpp
    tests/AppConfig/ValidationTests.cpp
)

suite_add_benchmarks(Bramlet benchmarks/AppConfigBenchmarks.cpp)
