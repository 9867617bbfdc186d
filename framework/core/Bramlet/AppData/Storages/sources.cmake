# Storages, the data repository provider, its tasks and providers, the memory-strategy wrapper.
list(APPEND BRAMLET_SOURCES
    Bramlet/AppData/MemoryStrategy/MemoryStrategyWrapper.cpp
    Bramlet/AppData/Storages/Storage.cpp
    Bramlet/AppData/Storages/StorageImplementation.cpp
    Bramlet/AppData/Storages/utils/StorageInterfaceProvider.cpp
    Bramlet/AppData/Storages/utils/StorageManipulationProvider.cpp
    Bramlet/AppData/Storages/utils/StorageQueryProvider.cpp
    Bramlet/AppData/utils/AppDataRepositoryEventThreadUser.cpp
    Bramlet/AppData/utils/LoadStatusAttribute.cpp
    Bramlet/AppData/utils/PathLinkResolution.cpp
    Bramlet/AppData/utils/RepositoryProvider.cpp
)
