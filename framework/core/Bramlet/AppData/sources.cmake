# The data repository's entries, elements, parsers and memory strategies.
list(APPEND BRAMLET_SOURCES
    Bramlet/AppData/AppDataMetaTypes.cpp
    Bramlet/AppData/AppDataTypes.cpp
    Bramlet/AppData/Data/Elements/Element.cpp
    Bramlet/AppData/Data/Elements/ElementData.cpp
    Bramlet/AppData/Data/Elements/ElementReference.cpp
    Bramlet/AppData/Data/Elements/ElementSerializeInformation.cpp
    Bramlet/AppData/Data/Elements/ElementUpdateData.cpp
    Bramlet/AppData/Data/Elements/ElementUpdateTask.cpp
    Bramlet/AppData/Data/Elements/ElementsCreateTask.cpp
    Bramlet/AppData/Data/Elements/ElementsDeleteTask.cpp
    Bramlet/AppData/Data/Elements/ElementsFactory.cpp
    Bramlet/AppData/Data/Elements/Parsers/DefaultElementParser.cpp
    Bramlet/AppData/Data/Elements/Parsers/ElementParserFactory.cpp
    Bramlet/AppData/Data/Elements/Parsers/FloatingPointNumberElementParser.cpp
    Bramlet/AppData/Data/Elements/WrappedElement.cpp
    Bramlet/AppData/Data/Entries/ClassificationNameEntry.cpp
    Bramlet/AppData/Data/Entries/Entry.cpp
    Bramlet/AppData/Data/Entries/EntryCategory.cpp
    Bramlet/AppData/Data/Entries/EntryCreateTask.cpp
    Bramlet/AppData/Data/Entries/EntryData.cpp
    Bramlet/AppData/Data/Entries/EntryDeleteTask.cpp
    Bramlet/AppData/Data/Entries/EntrySerializeInformation.cpp
    Bramlet/AppData/Data/Entries/WrappedEntry.cpp
    Bramlet/AppData/Data/utils/ClassificationNameEntryManipulationProvider.cpp
    Bramlet/AppData/Data/utils/ElementManipulationProvider.cpp
    Bramlet/AppData/Data/utils/ElementQueryProvider.cpp
    Bramlet/AppData/Data/utils/ElementRegistrationProvider.cpp
    Bramlet/AppData/Data/utils/EntryManipulationProvider.cpp
    Bramlet/AppData/Data/utils/EntryMemoryStrategyProvider.cpp
    Bramlet/AppData/Data/utils/EntryProvider.cpp
    Bramlet/AppData/Data/utils/EntryQueryProvider.cpp
    Bramlet/AppData/Data/utils/WrappedElementManipulationProvider.cpp
    Bramlet/AppData/Data/utils/WrappedElementQueryProvider.cpp
    Bramlet/AppData/Data/utils/WrappedElementRegistrationProvider.cpp
    Bramlet/AppData/Data/utils/WrappedEntryManipulationProvider.cpp
    Bramlet/AppData/Data/utils/WrappedEntryMemoryStrategyProvider.cpp
    Bramlet/AppData/Data/utils/WrappedEntryQueryProvider.cpp
    Bramlet/AppData/MemoryStrategy/MemoryStrategy.cpp
    Bramlet/AppData/MemoryStrategy/MemoryStrategyRepository.cpp
    Bramlet/AppData/MemoryStrategy/Strategies/ElementTimeSpanMemoryStrategy.cpp
    Bramlet/AppData/MemoryStrategy/Strategies/LastAddedElementMemoryStrategy.cpp
    Bramlet/AppData/MemoryStrategy/Strategies/utils/TimeRangeProvider.cpp
)

list(APPEND BRAMLET_TEST_SOURCES
    tests/AppData/CategoryAndParserTests.cpp
    tests/AppData/ElementLifecycleTests.cpp
    tests/AppData/EntryCreateAndDeleteTests.cpp
    tests/AppData/EntryManipulationTests.cpp
    tests/AppData/EntryTests.cpp
    tests/AppData/MemoryStrategyTests.cpp
    tests/AppData/WrappedObjectTests.cpp
)

suite_add_benchmarks(Bramlet benchmarks/AppDataBenchmarks.cpp)
