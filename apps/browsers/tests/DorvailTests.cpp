#include "BrowsersTestSupport.h"

#include "Testing/StoragePlugin.h"

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

namespace BrowsersTests {
namespace {

QStringList DorvailTestsColumn(const QAbstractItemModel *model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

struct DorvailPages
{
    LoadedApplication application;
    QWidget *storages = nullptr;
    QWidget *data = nullptr;
    QWidget *elements = nullptr;

    static DorvailPages Open()
    {
        DorvailPages pages;
        pages.application = LoadApplicationOf(QStringLiteral("Dorvail"));
        pages.storages = Find<QWidget>(pages.application.main, "pageStorages");
        pages.data = Find<QWidget>(pages.application.main, "pageData");
        pages.elements = Find<QWidget>(pages.data, "wElements");
        return pages;
    }

    bool show(const QString &state, QWidget *page)
    {
        Testing::WriteAttribute(Testing::AppConfig(), StatePath(application.context, "Dorvail"),
                                state);
        auto *stack = Find<QStackedWidget>(application.main, "appDataPages");
        return Testing::WaitUntil([&] { return stack->currentWidget() == page; });
    }

    void createStorage(const QString &type, const QString &name, const QString &data,
                       const QString &mode)
    {
        auto *types = Find<QComboBox>(storages, "cbStoragesTypes");
        ASSERT_GE(types->findText(type), 0) << qPrintable(type);
        types->setCurrentText(type);
        Find<QLineEdit>(storages, "edtStorageName")->setText(name);
        Find<QLineEdit>(storages, "edtStorageConnectionData")->setText(data);
        Find<QComboBox>(storages, "cbOpenMode")->setCurrentText(mode);
        Click(storages, "btnCreateStorage");
    }

    QAbstractItemModel *elementRows() const
    {
        return Find<QTableView>(elements, "tableElementsView")->model();
    }
};

TEST(Dorvail, BrowsesTheMirroredStorageOfAnotherProcessAndAppendsElements)
{
    ASSERT_TRUE(Testing::AppConfig());
    ASSERT_TRUE(Testing::LoadSqliteStoragePlugin());
    Peer &peer = RunningPeer();
    ASSERT_NE(peer.storagePort, 0);
    DorvailPages pages = DorvailPages::Open();
    ASSERT_TRUE(pages.storages && pages.data && pages.elements);
    ASSERT_TRUE(pages.show("storages", pages.storages));
    EXPECT_EQ(Find<QLineEdit>(pages.storages, "edtStorageName")->text(), "test_storage");
    EXPECT_EQ(Find<QLineEdit>(pages.storages, "edtStorageConnectionData")->text(),
              "appdata.sqlite");
    EXPECT_EQ(Find<QComboBox>(pages.storages, "cbOpenMode")->currentText(), "Create");
    EXPECT_EQ(Find<QComboBox>(pages.storages, "cbLoadDataHint")->currentText(),
              "Automatically load entries");

    // An SQLite storage in a folder of the test's own.
    QTemporaryDir folder;
    const QString local = Testing::UniqueName("local");
    pages.createStorage("sqlite", local, folder.filePath("local.sqlite"), "Create");
    // The creation returns before the storage is connected; the box shows it then.
    auto *storageBox = Find<QComboBox>(pages.storages, "cbStorage");
    ASSERT_TRUE(Testing::WaitUntil([&] { return storageBox->findText(local) >= 0; }, 15000));
    // The client storage named like the served one is the mirror: its writes go to the peer.
    const QString link = Testing::RepositoryPeerStorageName();
    pages.createStorage("remote-storage-client", link,
                        QStringLiteral("ws://127.0.0.1:%1?path=%2&id=%3")
                            .arg(peer.storagePort)
                            .arg(link, Testing::UniqueName("link")),
                        "Read write");
    auto *queryBox = Find<QComboBox>(pages.data, "cbStorage");
    auto *createBox = Find<QComboBox>(pages.data, "cbStorageCreate");
    for (QComboBox *box : {storageBox, queryBox, createBox}) {
        EXPECT_TRUE(Testing::WaitUntil([&] { return box->findText(link) >= 0; }));
        EXPECT_GE(box->findText(local), 0);
    }
    Screenshot(pages.application.main, QStringLiteral("Dorvail-storages"));
    // The mirror is complete once both entries hold their element; a write to an entry before
    // would wait for the mirroring that waits for it.
    const auto entries = Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface();
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            for (const QString name : {"voltage", "note"}) {
                const auto entry = entries->getDataEntryByName("peer", name);
                if (!entry || entry->getQueryInterface()->getNumberOfDataElements(
                                  Bramlet::AppData::AllElements) != 1)
                    return false;
            }
            return true;
        },
        15000));

    // Listing the storage and selecting a row makes that entry the current one.
    ASSERT_TRUE(pages.show("data", pages.data));
    queryBox->setCurrentText(Testing::RepositoryPeerStorageName());
    Click(pages.data, "btnListStorageEntries");
    auto *table = Find<QTableView>(pages.data, "tableDataView");
    const QAbstractItemModel *rows = table->model();
    QStringList names = DorvailTestsColumn(rows, 2);
    names.sort();
    EXPECT_EQ(names, QStringList({"note", "voltage"}));
    EXPECT_EQ(DorvailTestsColumn(rows, 1), QStringList({"peer", "peer"}));
    const int voltageRow = DorvailTestsColumn(rows, 2).indexOf("voltage");
    const QString uuid = rows->index(voltageRow, 0).data().toString();
    table->selectRow(voltageRow);
    EXPECT_EQ(Find<QLineEdit>(pages.data, "edtName")->text(), "voltage");
    EXPECT_EQ(Find<QComboBox>(pages.data, "cbCategoryCreate")->currentText(), "Unit");
    EXPECT_TRUE(Find<QAbstractButton>(pages.data, "btnSelectUuid")->isEnabled());
    Click(pages.data, "btnSelectUuid");
    EXPECT_EQ(Find<QLineEdit>(pages.data, "edtCurrentUUid")->text(), uuid);

    // A unit entry takes "1.5e3" as 1500, which reaches the peer, and refuses a decimal comma.
    auto *data = Find<QLineEdit>(pages.elements, "edtData");
    data->setText("1.5e3");
    Find<QLineEdit>(pages.elements, "edtTimestamp")->setText("5");
    Click(pages.elements, "btnAppendElement");
    // The peer may report its own first element too.
    QString reached;
    do
        reached = peer.nextValueOf(Testing::RepositoryPeerStorageName() + ":peer.voltage");
    while (reached == "230");
    EXPECT_EQ(reached, "1500");
    Click(pages.elements, "btnElementsByMask");
    QStringList values = DorvailTestsColumn(pages.elementRows(), 3);
    values.sort();
    EXPECT_EQ(values, QStringList({"1500", "230"}));
    const QStringList before = DorvailTestsColumn(pages.elementRows(), 1);
    data->setText("1,5");
    Click(pages.elements, "btnAppendElement");
    Click(pages.elements, "btnElementsByMask");
    EXPECT_EQ(DorvailTestsColumn(pages.elementRows(), 1), before);
    Screenshot(pages.application.main, QStringLiteral("Dorvail-data"));

    // Removing the link takes its name out of the boxes.
    ASSERT_TRUE(pages.show("storages", pages.storages));
    storageBox->setCurrentText(link);
    Click(pages.storages, "btnDeleteStorage");
    for (QComboBox *box : {storageBox, queryBox, createBox})
        EXPECT_TRUE(Testing::WaitUntil([&] { return box->findText(link) < 0; }));
}

TEST(Dorvail, CreatesAVolatileEntryAndASeriesOfNumberedElements)
{
    ASSERT_TRUE(Testing::AppConfig());
    DorvailPages pages = DorvailPages::Open();
    ASSERT_TRUE(pages.show("data", pages.data));
    auto *category = Find<QComboBox>(pages.data, "cbCategoryCreate");
    EXPECT_EQ(category->currentText(), "Binary");
    EXPECT_TRUE(Find<QLineEdit>(pages.data, "edtDetailCreate")->isHidden());
    category->setCurrentText("Text");
    Click(pages.data, "cbVolatile");
    EXPECT_FALSE(Find<QComboBox>(pages.data, "cbStorageCreate")->isEnabled());
    const QString name = Testing::UniqueName("series");
    Find<QLineEdit>(pages.data, "edtClassificationCreate")->setText("browsers");
    Find<QLineEdit>(pages.data, "edtNameCreate")->setText(name);
    Click(pages.data, "btnCreate");
    const QString uuid = Find<QLineEdit>(pages.data, "edtUuid")->text();
    ASSERT_FALSE(uuid.isEmpty());
    const auto entry =
        Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface()->getDataEntryByUuid(
            uuid);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->getPersistence(), Bramlet::AppData::Volatile);
    EXPECT_EQ(entry->getStorageName(), QString());
    EXPECT_EQ(entry->getName(), name);
    const QAbstractItemModel *rows = Find<QTableView>(pages.data, "tableDataView")->model();
    EXPECT_TRUE(DorvailTestsColumn(rows, 0).contains(uuid));

    Click(pages.data, "btnFindByUuid");
    EXPECT_FALSE(Find<QAbstractButton>(pages.data, "btnSelectUuid")->isEnabled());
    Find<QTableView>(pages.data, "tableDataView")->selectRow(0);
    Click(pages.data, "btnSelectUuid");
    EXPECT_EQ(Find<QLineEdit>(pages.data, "edtCurrentUUid")->text(), uuid);
    Find<QLineEdit>(pages.elements, "edtCreateNumberOfElements")->setText("3");
    Find<QComboBox>(pages.elements, "cbCreatePoint")->setCurrentText("Post Create");
    Click(pages.elements, "btnCreateNumberOfElements");
    EXPECT_EQ(pages.elementRows()->rowCount(), 0);
    Click(pages.elements, "btnElementsByMask");
    QStringList values = DorvailTestsColumn(pages.elementRows(), 3);
    values.sort();
    EXPECT_EQ(values, QStringList({"Number 0", "Number 1", "Number 2"}));
    Click(pages.elements, "btnNumberOfElements");
    EXPECT_EQ(Find<QLabel>(pages.elements, "lblNumberElements")->text(), "3 elements");
}

} // namespace
} // namespace BrowsersTests
