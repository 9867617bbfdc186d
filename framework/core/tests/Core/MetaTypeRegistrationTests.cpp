// The container, pair and pointer meta types of the core are registered when it loads: threads
// that make their first values at once register no converter twice.
#include <Bramlet/AppConfig/Attributes/AttributeCreateData.h>
#include <Bramlet/AppData/Data/Elements/ElementDeserializeInformation.h>
#include <Bramlet/AppData/Data/Elements/ElementSerializeInformation.h>
#include <Bramlet/AppData/Data/Elements/ElementUpdateData.h>
#include <Bramlet/AppData/Data/Entries/EntryDeserializeInformation.h>

#include <Testing/FirstContainerValues.h>

#include <QPointer>
#include <QWebSocket>

#include <gtest/gtest.h>

namespace BramletTests {
namespace {

using Testing::PairType;
using Testing::SequentialContainer;

QVector<Testing::ContainerType> BramletContainerTypes()
{
    namespace Elements = Bramlet::AppData::Data::Elements;
    return {
        SequentialContainer<Bramlet::AppConfig::Attributes::AttributesCreateData>(
            "QList<Bramlet::AppConfig::Attributes::AttributeCreateData>"),
        SequentialContainer<Elements::ElementsSerializeInformation>(
            "QList<Bramlet::AppData::Data::Elements::ElementSerializeInformation>"),
        SequentialContainer<Elements::ElementsDeserializeInformation>(
            "QList<Bramlet::AppData::Data::Elements::ElementDeserializeInformation>"),
        SequentialContainer<Elements::ElementsCreateData>(
            "QList<Bramlet::AppData::Data::Elements::ElementUpdateData>"),
        SequentialContainer<QList<Bramlet::AppData::Data::Entries::EntryDeserializeInformation>>(
            "QList<Bramlet::AppData::Data::Entries::EntryDeserializeInformation>"),
        PairType<QPair<QObject *, QList<QString>>>("QPair<QObject*,QList<QString>>"),
        Testing::ObjectPointerType<QPointer<QWebSocket>>("QPointer<QWebSocket>"),
    };
}

TEST(BramletMetaTypes, ContainerAndPointerTypesAreRegisteredWithTheirConvertersWhenTheLibraryLoads)
{
    const QStringList missing =
        Testing::ContainerTypesWithoutIterationConverter(BramletContainerTypes());
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

TEST(BramletMetaTypes, ThreadsMakingTheirFirstContainerValuesAtOnceRegisterNothingTwice)
{
    const QStringList warnings =
        Testing::WarningsOfFirstContainerValuesOnThreads(BramletContainerTypes(), 16);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

} // namespace
} // namespace BramletTests
