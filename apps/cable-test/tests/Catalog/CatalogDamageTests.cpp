#include "CatalogTestSupport.h"

#include <Catalog/CatalogAttributes.h>
#include <Catalog/EntryFromValue.h>
#include <Catalog/SimpleCatalogEditor.h>
#include <Catalog/Widgets/CatalogDamageLabel.h>

#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>

#include <Testing/Helpers.h>

#include <QFile>

namespace PellwickTests {
namespace {

constexpr int cCatalogCables = 40;
constexpr qint64 cPageSize = 4096;

class CatalogDamage : public CatalogStorageTest
{
protected:
    // A catalogue file of 40 cables, closed again; its path.
    QString writeCatalog()
    {
        const QString name = openCatalog();
        if (name.isEmpty())
            return QString();
        const auto entry = entryOf(QStringLiteral("cable"));
        for (int i = 0; i < cCatalogCables; ++i) {
            auto cable = std::make_shared<CommonDRELM::Entries::Cable::CableV1>();
            cable->set(QStringLiteral("Name"), QStringLiteral("Feeder %1").arg(i));
            cable->set(QStringLiteral("Material"), QString(300, QLatin1Char('a' + i % 26)));
            cable->set(QStringLiteral("Length"), 100.0 + i);
            entry->getManipulationInterface()->appendDataElement(
                quint64(1700000000000 + i), Bramlet::AppData::parsed,
                QVariant::fromValue(CommonDRELM::DataEntryPtr(cable)),
                Bramlet::Notification::PostCreate);
        }
        closeStorage(name);
        return home.filePath(QStringLiteral("catalog.cdac"));
    }
    void closeStorage(const QString &name)
    {
        dropLoaders();
        AppData()->getStorageInterface()->removeStorage(name, Bramlet::Notification::PostDelete);
        storages.removeAll(name);
    }
    // The names of the active cables the catalogue shows of the file.
    QStringList cablesShown(const QString &fileName)
    {
        const QString name = createStorage(fileName);
        if (name.isEmpty())
            return {QStringLiteral("<not opened>")};
        makeCurrent(name);
        DacEntryLoader{context};
        if (!entriesIn(name))
            return {};
        const auto count = [this] {
            return entryOf(QStringLiteral("cable"))
                ->getQueryInterface()
                ->getNumberOfDataElements(Bramlet::AppData::ActiveElements);
        };
        Testing::WaitUntil([&] { return count() >= quint64(cCatalogCables); }, 1500);
        QStringList names;
        for (const auto &element :
             entryOf(QStringLiteral("cable"))
                 ->getQueryInterface()
                 ->getDataElements(
                     Bramlet::AppData::ActiveElements,
                     Bramlet::AppData::Interfaces::DataEntryQueryInterface::PassThroughFilter())) {
            const auto cable = Catalog::EntryFromValue<CommonDRELM::DataEntryConstPtr>(
                *element->getQueryInterface()->getParsedData());
            names << (cable ? cable->get(QStringLiteral("Name")).toString()
                            : QStringLiteral("<unreadable>"));
        }
        return names;
    }
};

// Damaged copies of a catalogue of 40 cables: what can still be read is shown, and the catalogue
// pages say that the file is damaged and what was found.
TEST_F(CatalogDamage, DamagedCopyKeepsWhatIsReadableAndSaysSo)
{
    const QString original = writeCatalog();
    ASSERT_FALSE(original.isEmpty());
    QFile file(original);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    ASSERT_GT(bytes.size(), 12 * cPageSize);
    const auto page = [&bytes](int number) {
        return bytes.mid(number * int(cPageSize), int(cPageSize));
    };
    const auto duplicated = [&](int source, int target, int last = -1) {
        QByteArray copy = bytes;
        for (int number = target; number <= qMax(target, last); ++number)
            copy.replace(number * int(cPageSize), int(cPageSize), page(source));
        return copy;
    };
    QByteArray flipped = bytes;
    for (int i = 10 * int(cPageSize) + 100; i < 10 * int(cPageSize) + 140; ++i)
        flipped[i] = char(flipped[i] ^ 0x5a);
    // The stored length of one cable's material made larger than what follows it.
    QByteArray cableCutShort = bytes;
    {
        QByteArray material;
        for (int i = 0; i < 300; ++i)
            material.append('\0').append('z');
        const int at = bytes.indexOf(material);
        ASSERT_GT(at, 4);
        ASSERT_EQ(bytes.indexOf(material, at + 1), -1);
        cableCutShort.replace(at - 4, 4, QByteArray::fromHex("7ffffff0"));
    }
    const struct
    {
        const char *name;
        QByteArray bytes;
        int kept;     // cables shown
        bool damaged; // whether the file can be told damaged
        const char *finding;
    } rows[] = {
        {"intact", bytes, cCatalogCables, false, ""},
        // Changed bytes inside a stored cable: the format cannot tell them.
        {"bytes-changed-in-a-cable", flipped, cCatalogCables, false, ""},
        {"page-over-the-entry-index", duplicated(2, 6), cCatalogCables, true, "missing from index"},
        // The elements' indexes are damaged, their table is not: every cable can be read.
        {"page-over-the-element-uuid-index", duplicated(2, 5), cCatalogCables, true,
         "missing from index"},
        {"page-over-the-element-index", duplicated(2, 7), cCatalogCables, true,
         "missing from index"},
        {"page-over-cable-data", duplicated(5, 10), cCatalogCables - 2, true, "malformed"},
        {"page-over-another-cable-page", duplicated(12, 20), cCatalogCables - 2, true, ""},
        // A cable whose stored data cannot be read whole is named, the rest of it at defaults.
        {"cable-data-cut-short", cableCutShort, cCatalogCables, true,
         "\"Feeder 25\": damaged raw data, read in part"},
        // Cut off: the cables of the pages left are shown, nothing is written to the file.
        {"truncated", bytes.left(bytes.size() / 2), -1, true, "cut off"},
        // The table of entries lost: its elements cannot be told apart, the notice says so.
        {"page-over-the-entries-table", duplicated(9, 1, 3), 0, true,
         "active elements of no stored entry"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString fileName = QLatin1String(row.name) + QStringLiteral(".cdac");
        QFile copy(home.filePath(fileName));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(row.bytes);
        copy.close();
        const QStringList shown = cablesShown(fileName);
        ASSERT_FALSE(shown.contains(QStringLiteral("<not opened>")));
        if (row.kept < 0) {
            EXPECT_GT(shown.size(), 0) << qPrintable(shown.join(QStringLiteral(", ")));
            EXPECT_LT(shown.size(), cCatalogCables);
        } else {
            EXPECT_EQ(shown.size(), row.kept) << qPrintable(shown.join(QStringLiteral(", ")));
        }
        const QString storage = Catalog::DacCatalogStorage::StorageName(home.filePath(fileName));

        Catalog::SimpleCatalogEditor editor(
            context, CatalogOrientation(QStringLiteral("SimpleCatalogEditor")));
        editor.show();
        auto *notice = editor.findChild<Catalog::Widgets::CatalogDamageLabel *>();
        ASSERT_TRUE(notice);
        // Findings made while the cables are read reach the notice through events.
        if (row.damaged)
            EXPECT_TRUE(Testing::WaitUntil([&] { return notice->isVisible(); }, 10000));
        else
            EXPECT_FALSE(notice->isVisible());
        if (row.damaged) {
            EXPECT_TRUE(notice->getText().startsWith(
                QStringLiteral("This file is damaged, what it shows may be incomplete: ")));
            EXPECT_TRUE(notice->getText().contains(QLatin1String(row.finding)))
                << qPrintable(notice->getText());
            const QStringList findings =
                notice->getText().section(QStringLiteral(": "), 1).split(QStringLiteral("; "));
            EXPECT_EQ(QSet<QString>(findings.cbegin(), findings.cend()).size(), findings.size())
                << qPrintable(notice->getText());
        }
        SaveCatalogScreenshot(&editor, QStringLiteral("CatalogDamaged-") + QLatin1String(row.name));
        closeStorage(storage);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_TRUE(copy.readAll() == row.bytes) << "the damaged file was changed";
        copy.close();
    }
}

} // namespace
} // namespace PellwickTests
