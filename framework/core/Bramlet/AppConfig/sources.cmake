# Sources of this area: append to BRAMLET_SOURCES, BRAMLET_TEST_SOURCES (paths relative to framework/core), BRAMLET_QT, BRAMLET_DEPENDS.

# The configuration repository: attributes, their tasks, validations, providers, backends and
# the managed repository. The Foundation/ folder holds a foundation class it needs.
list(APPEND BRAMLET_SOURCES
    Bramlet/AppConfig/InternalSettingsProvider.cpp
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
    Bramlet/AppConfig/utils/ObjectThreadCall.cpp
    Bramlet/AppConfig/utils/RepositoryBackendProvider.cpp
    Bramlet/AppConfig/utils/WrappedAttributesManipulationProvider.cpp
    Bramlet/AppConfig/utils/WrappedAttributesQueryProvider.cpp
    Bramlet/AppConfig/utils/WrappedRepositoryAttributeValidationProvider.cpp
    Bramlet/AppConfig/utils/WrappedRepositoryBackendProvider.cpp
    Bramlet/AppConfig/ManagedRepository.cpp
    Bramlet/AppConfig/Validation/LimitsValidation.cpp
    Bramlet/AppConfig/Backends/BackendCreateData.cpp
    Bramlet/AppConfig/Backends/utils/BackendInterfaceProvider.cpp
    Bramlet/AppConfig/Backends/utils/SaveFileCommit.cpp
    Bramlet/AppConfig/Backends/utils/TextFileFormat.cpp
    Bramlet/AppConfig/Backends/Backend.cpp
    Bramlet/AppConfig/Backends/BackendCreateTask.cpp
    Bramlet/AppConfig/Backends/BackendReference.cpp
    Bramlet/AppConfig/Backends/MemoryBackend.cpp
    Bramlet/AppConfig/Backends/VersionInformationBackend.cpp
    Bramlet/AppConfig/Backends/IniFileBackend.cpp
    Bramlet/AppConfig/Backends/JsonBackend.cpp
    Bramlet/AppConfig/Backends/ConstraintsBackend.cpp
    Bramlet/AppConfig/Backends/AutomaticConstraintsBackendLoader.cpp
    Bramlet/AppConfig/Backends/utils/ObjectPropertyWrapper.cpp
    Bramlet/AppConfig/Backends/ObjectPropertiesToAttributeMapper.cpp
    Bramlet/AppConfig/Backends/ObjectPropertiesBackend.cpp
)

list(APPEND BRAMLET_TEST_SOURCES
    tests/AppConfig/AttributeTests.cpp
    tests/AppConfig/AttributeTaskTests.cpp
    tests/AppConfig/RepositoryProviderTests.cpp
    tests/AppConfig/ValidationTests.cpp
    tests/AppConfig/BackendTests.cpp
    tests/AppConfig/ManagedRepositoryTests.cpp
    tests/AppConfig/LimitsValidationTests.cpp
    tests/AppConfig/FileBackendTests.cpp
    tests/AppConfig/ConstraintsTests.cpp
    tests/AppConfig/MemoryAndVersionBackendTests.cpp
    tests/AppConfig/ObjectPropertiesBackendTests.cpp
)

suite_add_benchmarks(Bramlet benchmarks/AppConfigBenchmarks.cpp)
