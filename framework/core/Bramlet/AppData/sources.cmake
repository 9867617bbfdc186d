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
    Bramlet/AppData/Data/Entries/ClassificationNameEntry.cpp
    Bramlet/AppData/Data/Entries/Entry.cpp
    Bramlet/AppData/Data/Entries/EntryCategory.cpp
    Bramlet/AppData/Data/Entries/EntryData.cpp
    Bramlet/AppData/Data/Entries/EntrySerializeInformation.cpp
    Bramlet/AppData/Data/utils/ElementManipulationProvider.cpp
    Bramlet/AppData/Data/utils/ElementQueryProvider.cpp
    Bramlet/AppData/Data/utils/EntryMemoryStrategyProvider.cpp
    Bramlet/AppData/Data/utils/EntryProvider.cpp
    Bramlet/AppData/Data/utils/EntryQueryProvider.cpp
    Bramlet/AppData/MemoryStrategy/MemoryStrategy.cpp
    Bramlet/AppData/MemoryStrategy/MemoryStrategyRepository.cpp
    Bramlet/AppData/MemoryStrategy/Strategies/ElementTimeSpanMemoryStrategy.cpp
    Bramlet/AppData/MemoryStrategy/Strategies/LastAddedElementMemoryStrategy.cpp
    Bramlet/AppData/MemoryStrategy/Strategies/utils/TimeRangeProvider.cpp
)

list(APPEND BRAMLET_TEST_SOURCES
    tests/AppData/CategoryAndParserTests.cpp
    tests/AppData/ElementLifecycleTests.cpp
    tests/AppData/EntryTests.cpp
    tests/AppData/MemoryStrategyTests.cpp
)

suite_add_benchmarks(Bramlet benchmarks/AppDataBenchmarks.cpp)
