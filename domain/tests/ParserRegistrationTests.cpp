// Parsers, converters and the registration of entry types with the data repository and the
// register factory.
#include "Entries/EntryComparison.h"
#include "Entries/TestEntries.h"
#include "Storages/SqliteTestStorage.h"

#include <CommonDRELM/DataEntryParser.h>
#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/DataEntryRawData.h>
#include <CommonDRELM/DataEntryRegisterFactory.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <Testing/ChildProcess.h>
#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace TrastorTests {
namespace {

using CommonDRELM::DataEntry;
using CommonDRELM::DataEntryConstPtr;
using CommonDRELM::DataEntryPtr;
using Parser = CommonDRELM::DataEntryParser<InnerEntryV1>;
namespace RawData = CommonDRELM::DataEntryRawData;

const char *const InvalidValueWarning = "DataEntryParser::convertToRawData() failed to convert "
                                        "parsed data, received invalid data type=";

std::shared_ptr<QVariant> Holding(const QVariant &value)
{
    return std::make_shared<QVariant>(value);
}

const char *const WaitingWarning = "DataEntryParserRegistry::registerParser() found no data "
                                   "repository, the parsers wait for one, first key=";

// This program's entry types registered while it loaded, before the core: their parsers wait.
// Starting the core hands them to its data repository with no further call. Prints what it
// found, one line each; the exit code is the number of checks that failed.
const Testing::ChildMainRegistration
    ParsersWaitingForTheCore("ParsersWaitingForTheCore", [](const QStringList &) {
        QTextStream out(stdout);
        int failed = 0;
        const auto check = [&](const bool held, const char *what) {
            out << (held ? "held: " : "failed: ") << what << Qt::endl;
            failed += held ? 0 : 1;
        };
        auto *registry = CommonDRELM::DataEntryParserRegistry::getInstance();
        const QStringList keys{CommonDRELM::DataEntryParserKey<InnerEntryV1>(),
                               CommonDRELM::DataEntryParserKey<OuterEntryV1>()};
        const QStringList waiting = registry->getPendingParserKeys();
        check(waiting.contains(keys.at(0)) && waiting.contains(keys.at(1)),
              "the parsers wait before the core starts");

        check(static_cast<bool>(Utilities::GetAppConfigRepositoryInterface()), "the core starts");
        check(Testing::WaitUntil([registry] { return registry->getPendingParserKeys().isEmpty(); },
                                 20000),
              "no parser waits once the core is there");
        const auto repository = Utilities::GetAppDataRepositoryInterface();
        const auto elements = repository ? repository->getElementRegistrationInterface() : nullptr;
        bool known = elements != nullptr;
        for (const QString &key : keys) {
            known = known && !elements->registerDataElementType(Bramlet::AppData::Custom, key, [] {
                return std::make_shared<Parser>();
            });
        }
        check(known, "the repository has the parsers");
        Utilities::UnloadCoreLibrary();
        return failed;
    });

} // namespace

TEST(DataEntryParser, WritesEntriesOfItsTypeAndTheirPointersOnly)
{
    const InnerEntryV1 inner = MakeInner("written", 4.0);
    const QByteArray own = RawData::Write(inner);
    const QByteArray defaults = RawData::Write(InnerEntryV1());
    const struct
    {
        const char *name;
        std::shared_ptr<QVariant> value;
        QByteArray raw;
        const char *warnedType;
    } rows[] = {
        {"entry", Holding(QVariant::fromValue(inner)), own, nullptr},
        {"pointer", Holding(QVariant::fromValue(std::make_shared<InnerEntryV1>(inner))), own,
         nullptr},
        {"const pointer",
         Holding(QVariant::fromValue(InnerEntryV1ConstPtr(std::make_shared<InnerEntryV1>(inner)))),
         own, nullptr},
        {"base pointer to the type",
         Holding(QVariant::fromValue(DataEntryPtr(std::make_shared<InnerEntryV1>(inner)))), own,
         nullptr},
        {"base pointer to another type",
         Holding(QVariant::fromValue(DataEntryConstPtr(std::make_shared<OtherEntryV1>()))),
         defaults, nullptr},
        {"null variant", nullptr, {}, nullptr},
        {"null pointer", Holding(QVariant::fromValue(InnerEntryV1Ptr())), {}, nullptr},
        {"text", Holding(QStringLiteral("abc")), {}, "QString"},
        {"plain base entry",
         Holding(QVariant::fromValue(DataEntry(inner))),
         {},
         "CommonDRELM::DataEntry"},
    };
    Parser parser;
    for (const auto &row : rows) {
        Testing::LogCapture capture;
        EXPECT_EQ(parser.convertToRawData(row.value), row.raw) << row.name;
        EXPECT_EQ(capture.contains(InvalidValueWarning), row.warnedType != nullptr) << row.name;
        if (row.warnedType) {
            EXPECT_TRUE(capture.contains(QString(InvalidValueWarning) + row.warnedType))
                << row.name;
        }
    }

    // A value that no stream operator writes fails the whole entry.
    InnerEntryV1 unwritable = inner;
    unwritable.set(QStringLiteral("label"), QVariant::fromValue(std::make_shared<InnerEntryV1>()));
    OuterEntryV1 nesting = MakeOuter();
    nesting.set(QStringLiteral("inner"), QVariant::fromValue(unwritable));
    Testing::LogCapture capture;
    EXPECT_TRUE(parser.convertToRawData(Holding(QVariant::fromValue(unwritable))).isEmpty());
    EXPECT_TRUE(CommonDRELM::DataEntryParser<OuterEntryV1>()
                    .convertToRawData(Holding(QVariant::fromValue(nesting)))
                    .isEmpty())
        << "nested in another entry";
    EXPECT_EQ(capture.messages().size(), 2);
    EXPECT_TRUE(capture.contains("DataEntryParser::convertToRawData() failed to write entry"));
}

TEST(DataEntryParser, ReadsIntoANewEntryOfItsTypeWhateverTheBytes)
{
    const InnerEntryV1 inner = MakeInner("read", 9.0);
    OtherEntryV1 other;
    other.set(QStringLiteral("label"), QStringLiteral("other"));
    // A record of a name the type no longer has, between two it has.
    const DataEntry older(
        InnerEntryV1::Guid(),
        {{QStringLiteral("label"), QStringLiteral("older"), true, QIcon(), QString()},
         {QStringLiteral("obsolete"), 5, false, QIcon(), QString()},
         {QStringLiteral("value"), 2.0, false, QIcon(), QString()}});
    InnerEntryV1 fromOlder;
    fromOlder.set(QStringLiteral("label"), QStringLiteral("older"));
    fromOlder.set(QStringLiteral("value"), 2.0);
    QByteArray negativeCount;
    {
        QDataStream stream(&negativeCount, QIODevice::WriteOnly);
        stream << InnerEntryV1::Guid() << qint64(-1);
    }

    const struct
    {
        const char *name;
        QByteArray raw;
        InnerEntryV1 expected;
    } rows[] = {
        {"unknown name among known ones", RawData::Write(older), fromOlder},
        {"negative count", negativeCount, InnerEntryV1()},
        {"own raw data", RawData::Write(inner), inner},
        {"empty", QByteArray(), InnerEntryV1()},
        {"another type", RawData::Write(other), InnerEntryV1()},
        {"unreadable", QByteArray("\x00\x00\x00\x02\x00", 5), InnerEntryV1()},
    };
    Parser parser;
    for (const auto &row : rows) {
        Testing::LogCapture capture;
        const auto parsed = parser.convertFromRawData(row.raw);
        ASSERT_TRUE(parsed) << row.name;
        ASSERT_EQ(parsed->userType(), qMetaTypeId<InnerEntryV1Ptr>()) << row.name;
        const InnerEntryV1Ptr entry = parsed->value<InnerEntryV1Ptr>();
        ASSERT_TRUE(entry) << row.name;
        EXPECT_TRUE(EntriesEqual(*entry, row.expected)) << row.name;
    }
}

TEST(DataEntryTypeRegistration, EntriesAndPointersConvertOneStepAsRegistered)
{
    const auto inner = std::make_shared<InnerEntryV1>(MakeInner("converted", 1.0));
    const QVariant pointer = QVariant::fromValue(inner);
    EXPECT_EQ(pointer.value<DataEntryConstPtr>(), inner);
    EXPECT_EQ(pointer.value<DataEntryPtr>(), inner);
    EXPECT_EQ(pointer.value<InnerEntryV1ConstPtr>(), inner);
    EXPECT_TRUE(EntriesEqual(pointer.value<InnerEntryV1>(), *inner));

    const QVariant byValue = QVariant::fromValue(*inner);
    EXPECT_TRUE(EntriesEqual(byValue.value<DataEntry>(), *inner));
    EXPECT_TRUE(EntriesEqual(*byValue.value<DataEntryConstPtr>(), *inner));
    EXPECT_TRUE(EntriesEqual(*byValue.value<InnerEntryV1Ptr>(), *inner));

    const QVariant foreign =
        QVariant::fromValue(DataEntryConstPtr(std::make_shared<OtherEntryV1>()));
    EXPECT_TRUE(EntriesEqual(foreign.value<InnerEntryV1>(), InnerEntryV1()));
    EXPECT_TRUE(
        EntriesEqual(QVariant::fromValue(InnerEntryV1Ptr()).value<InnerEntryV1>(), InnerEntryV1()));

    EXPECT_FALSE(QVariant::fromValue(DataEntry(*inner)).canConvert<InnerEntryV1>())
        << "a base value converts to no entry type";
    EXPECT_TRUE(QVariant::fromValue(QList<InnerEntryV1>{*inner}).canConvert<QVariantList>());
    EXPECT_EQ(QMetaType::typeName(qMetaTypeId<QList<InnerEntryV1>>()),
              QByteArray("QList<TrastorTests::InnerEntryV1>"));
    EXPECT_EQ(CommonDRELM::DataEntryParserKey<InnerEntryV1>(),
              QStringLiteral("trastor_test_inner_v1"));
}

TEST(DataEntryParserRegistry, ParsersWaitWithAWarningForTheRepositoryAndGoToItWhenItAppears)
{
    ASSERT_TRUE(Utilities::GetAppDataRepositoryInterface()) << "the framework core is not loaded";
    CommonDRELM::DataEntryParserRegistry::RepositoryPtr available;
    CommonDRELM::DataEntryParserRegistry registry([&] { return available; });
    const QString first = Testing::UniqueName(QStringLiteral("waiting"));
    const QString second = Testing::UniqueName(QStringLiteral("waiting"));
    const auto creator = [] { return std::make_shared<Parser>(); };

    Testing::LogCapture capture;
    registry.registerParser(first, creator);
    registry.registerParser(second, creator);
    registry.registerParser(first, creator);
    EXPECT_EQ(registry.getPendingParserKeys(), (QStringList{first, second}));
    EXPECT_TRUE(capture.contains(WaitingWarning + first));
    EXPECT_EQ(registry.registerPendingParsers(), 0);

    available = Utilities::GetAppDataRepositoryInterface();
    EXPECT_EQ(registry.registerPendingParsers(), 2);
    EXPECT_TRUE(registry.getPendingParserKeys().isEmpty());
    const auto elements = available->getElementRegistrationInterface();
    EXPECT_FALSE(elements->registerDataElementType(Bramlet::AppData::Custom, second, creator))
        << "the repository has the parser already";

    // With a repository, a registration goes to it at once.
    const QString third = Testing::UniqueName(QStringLiteral("direct"));
    registry.registerParser(third, creator);
    EXPECT_TRUE(registry.getPendingParserKeys().isEmpty());
    EXPECT_FALSE(elements->registerDataElementType(Bramlet::AppData::Custom, third, creator));
}

TEST(DataEntryParserRegistry, ParsersOfAProgramGoToTheRepositoryWhenTheCoreStarts)
{
    QProcess child;
    Testing::StartChild(child, QStringLiteral("ParsersWaitingForTheCore"));
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // Logged once, by the first parser to wait, while the program loaded.
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    EXPECT_EQ(errors.count(WaitingWarning), 1) << errors.toStdString();
}

TEST(DataEntryTypeRegistration, RepositoryStoresAndParsesElementsOfARegisteredType)
{
    ASSERT_TRUE(SqliteStorageLoaded());
    // The types of this program registered before the core was there.
    CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
    EXPECT_TRUE(
        CommonDRELM::DataEntryParserRegistry::getInstance()->getPendingParserKeys().isEmpty());

    const auto repository = Utilities::GetAppDataRepositoryInterface();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("registration.tdac"));
    const QString storage = Testing::UniqueName(QStringLiteral("registration"));
    ASSERT_TRUE(OpenSqliteStorage(storage, file, Bramlet::AppData::Storages::Create));
    const auto entry = repository->getDataEntryInterface()->addDataEntry(
        storage, storage, QStringLiteral("outer"), Bramlet::AppData::Custom,
        CommonDRELM::DataEntryParserKey<OuterEntryV1>(), Bramlet::AppData::Persistent);
    ASSERT_TRUE(entry);
    const OuterEntryV1 outer = MakeOuter();
    const QString element = entry->getManipulationInterface()->appendDataElement(
        1, Bramlet::AppData::parsed, QVariant::fromValue(std::make_shared<OuterEntryV1>(outer)),
        Bramlet::Notification::PostCreate);
    ASSERT_FALSE(element.isEmpty());
    ASSERT_TRUE(RemoveSqliteStorage(storage, file));

    // Opened again, the element's value comes from its stored raw data.
    ASSERT_TRUE(OpenSqliteStorage(storage, file, Bramlet::AppData::Storages::ReadWrite));
    std::shared_ptr<QVariant> parsed;
    EXPECT_TRUE(Testing::WaitUntil([&] {
        const auto loaded = repository->getDataEntryInterface()->getDataEntryByName(
            storage, QStringLiteral("outer"));
        const auto stored =
            loaded ? loaded->getQueryInterface()->getDataElementByUuid(element) : nullptr;
        parsed = stored ? stored->getQueryInterface()->getParsedData() : nullptr;
        return parsed != nullptr;
    }));
    ASSERT_TRUE(parsed);
    const OuterEntryV1Ptr read = parsed->value<OuterEntryV1Ptr>();
    ASSERT_TRUE(read);
    EXPECT_TRUE(EntriesEqual(*read, outer));
    EXPECT_TRUE(RemoveSqliteStorage(storage, file));
}

TEST(DataEntryRegisterFactory, MakersBindTheEntryAndTheFirstRegistrationStays)
{
    auto *factory = CommonDRELM::DataEntryRegisterFactorySingleton::getInstance();
    EXPECT_EQ(factory, Shared::Singleton<CommonDRELM::DataEntryRegisterFactory>::getInstance());
    EXPECT_TRUE(factory->isProductRegistered(WidgetEntryV1::Guid()));
    EXPECT_FALSE(factory->isProductRegistered(InnerEntryV1::Guid()));
    EXPECT_FALSE(CommonDRELM::RegisterDataEntryRegisterMaker<WidgetEntryV1>());

    auto entry = std::make_shared<WidgetEntryV1>();
    entry->set(QStringLiteral("name"), QStringLiteral("north feeder"));
    const auto made = factory->createRegister(entry);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->formatProperty(QStringLiteral("name")), QStringLiteral("<north feeder>"));
    EXPECT_TRUE(made->queryProperty(QStringLiteral("name"), QStringLiteral("north feeder")));
    EXPECT_FALSE(made->queryProperty(QStringLiteral("name"), QStringLiteral("south")));
    EXPECT_FALSE(factory->createRegister(std::make_shared<InnerEntryV1>()));
    EXPECT_FALSE(factory->createRegister(nullptr));

    const CommonDRELM::DataEntryRegister empty(entry, {}, {}, {}, {}, {});
    EXPECT_THROW(empty.formatProperty(QStringLiteral("name")), std::bad_function_call);
}

} // namespace TrastorTests
