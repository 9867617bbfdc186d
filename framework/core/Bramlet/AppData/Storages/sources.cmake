# Storages, the data repository provider, its tasks and providers, the managed repository and
# the memory-strategy wrapper.
list(APPEND BRAMLET_SOURCES
    Bramlet/AppData/ManagedRepository.cpp
    Bramlet/AppData/MemoryStrategy/MemoryStrategyWrapper.cpp
    Bramlet/AppData/Storages/Storage.cpp
    Bramlet/AppData/Storages/StorageCreateTask.cpp
    Bramlet/AppData/Storages/StorageDeleteTask.cpp
    Bramlet/AppData/Storages/StorageImplementation.cpp
    Bramlet/AppData/Storages/WrappedStorage.cpp
    Bramlet/AppData/Storages/utils/StorageInterfaceProvider.cpp
    Bramlet/AppData/Storages/utils/StorageManipulationProvider.cpp
    Bramlet/AppData/Storages/utils/StorageQueryProvider.cpp
    Bramlet/AppData/Storages/utils/WrappedStorageManipulationProvider.cpp
    Bramlet/AppData/Storages/utils/WrappedStorageQueryProvider.cpp
    Bramlet/AppData/utils/AppDataRepositoryEventThreadUser.cpp
    Bramlet/AppData/utils/LoadStatusAttribute.cpp
    Bramlet/AppData/utils/PathLinkResolution.cpp
    Bramlet/AppData/utils/RepositoryDataEntryProvider.cpp
    Bramlet/AppData/utils/RepositoryMemoryStrategyProvider.cpp
    Bramlet/AppData/utils/RepositoryProvider.cpp
    Bramlet/AppData/utils/RepositoryStorageProvider.cpp
    Bramlet/AppData/utils/StorageNameList.cpp
    Bramlet/AppData/utils/WrappedRepositoryDataEntryProvider.cpp
    Bramlet/AppData/utils/WrappedRepositoryMemoryStrategyProvider.cpp
    Bramlet/AppData/utils/WrappedRepositoryStorageProvider.cpp
)

list(APPEND BRAMLET_TEST_SOURCES
    tests/AppData/StorageContractTests.cpp
    tests/AppData/StorageMemoryStrategyTests.cpp
    tests/AppData/StorageRepositoryTests.cpp
)
