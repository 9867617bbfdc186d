/*
 * Checks the page that shows the catalogue's file, its simple or advanced mode and the folder for
 * measured data. The tests put values into attributes, build the page and then work from both
 * sides: clicks have to change the attributes, and changed attributes have to show on the page.
 * Values a test wants the page to start with are written before the page is made. The folder
 * dialog is replaced through a static hook, so no window has to be answered by hand.
 */
#include "CatalogTestSupport.h"

#include <Testing/FormTree.h>

#include <Catalog/Configuration/CatalogConfiguration.h>

#include <Shared/Layout/Orientation.h>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

namespace PellwickTests {
namespace {

using Catalog::Configuration::CatalogConfiguration;

class CatalogConfigurationPage : public PellwickTest
{
protected:
    void TearDown() override
    {
        // The hook is static and would outlast the test. The function set by the folder test
        // refers to local variables, so it must not remain for the next test.
        CatalogConfiguration::SetFolderDialog(nullptr);
        PellwickTest::TearDown();
    }
    QString modePath() const
    {
        return modulesPath({"catalog", "dac", "current_catalog_simple_mode"});
    }
    QString folderPath() const { return modulesPath({"dac", "settings", "data_directory"}); }
    void write(const QString &path, const QVariant &value) const
    {
        // A path without an attribute needs one created first; an existing one is written through
        // the manipulation interface. The assertion ends only this helper and not the test that
        // called it.
        if (!Exists(path))
            ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), path, value));
        else
            AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
                path, value, Bramlet::Notification::AnyUpdatePoint);
    }
    // The size is set before the page is shown, so the text shortened to fit starts from a known
    // width of 700.
    std::unique_ptr<CatalogConfiguration> makePage()
    {
        const Shared::Layout::Orientation orientation(
            QStringLiteral("TestCatalog"), nullptr, QStringLiteral("center"),
            QStringLiteral("CatalogConfiguration"), {}, {}, QStringLiteral("CatalogConfiguration"));
        auto page = std::make_unique<CatalogConfiguration>(context, orientation);
        page->resize(700, 300);
        page->show();
        return page;
    }
    template<typename T> T *child(QWidget *page, const char *name) const
    {
        return page->findChild<T *>(QLatin1String(name));
    }
};

// The page's widgets in their layouts, with their sizes and stretches.
TEST_F(CatalogConfigurationPage, FormHoldsItsWidgetsInTheirLayouts)
{
    const auto page = makePage();
    const std::vector<Testing::FormObject> rows = {
        {"verticalLayout", "QVBoxLayout", "CatalogConfiguration"},
        {"verticalLayoutCurrentCatalog", "QVBoxLayout", "verticalLayout"},
        {"label", "QLabel", "verticalLayoutCurrentCatalog"},
        {"lblDatabasePath", "QLabel", "verticalLayoutCurrentCatalog"},
        {"verticalLayoutSimpleMode", "QVBoxLayout", "verticalLayout"},
        {"labelConfiguration", "QLabel", "verticalLayoutSimpleMode"},
        {"widget", "QWidget", "verticalLayoutSimpleMode"},
        {"verticalLayout_2", "QVBoxLayout", "widget"},
        {"pbSimpleMode", "QPushButton", "verticalLayout_2"},
        {"horizontalLayoutAdvanced", "QHBoxLayout", "verticalLayout_2"},
        {"pbAdvancedMode", "QPushButton", "horizontalLayoutAdvanced"},
        {"tbAdvancedModeToolTip", "QToolButton", "horizontalLayoutAdvanced"},
        {"labelConfigurationDataFolder", "QLabel", "verticalLayoutSimpleMode"},
        {"horizontalLayout", "QHBoxLayout", "verticalLayoutSimpleMode"},
        {"lblDataStoragePathCaption", "QLabel", "horizontalLayout"},
        {"lblDataStoragePath", "QLabel", "horizontalLayout"},
        {"btnSelectDataFolder", "QToolButton", "horizontalLayout"},
        {"btnResetToDefaultFolder", "QToolButton", "horizontalLayout"}};
    // The text lists the rows that do not hold, so empty means that the whole table matches.
    EXPECT_EQ(Testing::FormObjectsNotHeld(*page, rows).join("; ").toStdString(), "");
    for (const char *name : {"btnSelectDataFolder", "btnResetToDefaultFolder"})
        EXPECT_EQ(page->findChild<QToolButton *>(name)->minimumSize(), QSize(150, 24)) << name;
    EXPECT_EQ(page->findChild<QPushButton *>("pbSimpleMode")->maximumWidth(), 300);
    EXPECT_EQ(page->findChild<QLabel *>("lblDataStoragePath")->minimumWidth(), 200);
}

TEST_F(CatalogConfigurationPage, ShowsTheDecodedCatalogFileAndSwitchesTheModeByClicks)
{
    write(modulesPath({"catalog", "dac", "current_dac_storage_url"}),
          QStringLiteral("file:///tmp/Pr%C3%BCf%20Daten/DAC%20Catalog.cdac"));
    // False stands for the advanced mode, the state that the new page has to turn back.
    write(modePath(), false);
    write(folderPath(), CatalogConfiguration::DefaultDataFolder());
    const auto page = makePage();

    EXPECT_EQ(child<QLabel>(page.get(), "lblDatabasePath")->text(),
              QStringLiteral("/tmp/Prüf Daten/DAC Catalog.cdac"));
    // A new page puts the catalogue in advanced mode back into simple mode.
    auto *simple = child<QPushButton>(page.get(), "pbSimpleMode");
    auto *advanced = child<QPushButton>(page.get(), "pbAdvancedMode");
    // Reading true here shows that the page has written the attribute and not merely checked its
    // own button.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Read(modePath()).toBool(); }, cWaitMilliseconds));
    EXPECT_TRUE(simple->isChecked());
    EXPECT_FALSE(advanced->isChecked());
    EXPECT_EQ(simple->property("subStyle").toString(), QStringLiteral("homeButton"));
    SaveCatalogScreenshot(page.get(), QStringLiteral("CatalogConfiguration"));

    // The buttons follow the attribute's notifications, which come in order.
    QTest::mouseClick(advanced, Qt::LeftButton);
    // The attribute is awaited first and the button after it, because the button changes only when
    // the notification arrives. Each wait watches the button that was not clicked, whose state can
    // change only through the mode.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Read(modePath()).toBool(); }, cWaitMilliseconds));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !simple->isChecked(); }, cWaitMilliseconds));
    QTest::mouseClick(simple, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Read(modePath()).toBool(); }, cWaitMilliseconds));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !advanced->isChecked(); }, cWaitMilliseconds));
}

// Without a mode chosen yet, the page starts the catalogue in simple mode.
TEST_F(CatalogConfigurationPage, WithoutAChosenModeTheCatalogueStartsSimple)
{
    // Makes sure that the case is really a missing attribute and not one that holds false.
    ASSERT_FALSE(Exists(modePath()));
    const auto page = makePage();
    EXPECT_TRUE(child<QPushButton>(page.get(), "pbSimpleMode")->isChecked());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Read(modePath()).toBool(); }, cWaitMilliseconds));
}

TEST_F(CatalogConfigurationPage, ResetButtonShowsOnlyForAnotherFolderAndRestoresTheDefault)
{
    const QString other = home.filePath(QStringLiteral("measurements"));
    // The folder is created so that it differs from the default only by its path and not by being
    // absent.
    ASSERT_TRUE(QDir().mkpath(other));
    write(folderPath(), other);
    const auto page = makePage();
    auto *reset = child<QToolButton>(page.get(), "btnResetToDefaultFolder");
    auto *shown = child<QLabel>(page.get(), "lblDataStoragePath");
    // isHidden() covers the button's own state, so it does not depend on the page being exposed.
    EXPECT_FALSE(reset->isHidden());
    // The tooltip carries the full path, while the label's text may be shortened to fit.
    EXPECT_EQ(shown->toolTip(), other);

    QTest::mouseClick(reset, Qt::LeftButton);
    // The button hides once the folder is the default again, so this wait also covers the write
    // behind the two checks that follow.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reset->isHidden(); }, cWaitMilliseconds));
    EXPECT_EQ(Read(folderPath()).toString(), CatalogConfiguration::DefaultDataFolder());
    EXPECT_EQ(shown->toolTip(), CatalogConfiguration::DefaultDataFolder());

    // The same folder written another way counts as another folder.
    write(folderPath(), CatalogConfiguration::DefaultDataFolder() + QLatin1Char('/'));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reset->isHidden(); }, cWaitMilliseconds));
}

TEST_F(CatalogConfigurationPage, SelectedFolderIsWrittenOnlyWhenItExists)
{
    // This folder is never created, so the page starts with a stored folder that does not exist.
    const QString gone = home.filePath(QStringLiteral("gone"));
    write(folderPath(), gone);
    const auto page = makePage();
    const QString chosen = home.filePath(QStringLiteral("chosen"));
    ASSERT_TRUE(QDir().mkpath(chosen));

    // The answer is what the replaced dialog returns, a null string meaning that it was cancelled.
    // expectedStart is the folder handed to the dialog, and stored is the attribute's value after
    // the click.
    struct Row
    {
        const char *name;
        QString answer;
        QString expectedStart;
        QString stored;
    };
    // The rows build on each other and cannot be reordered. The first two leave "gone" stored, and
    // as that folder does not exist the dialog starts at the default. The third stores "chosen",
    // which exists, so the fourth dialog starts there and its cancelling keeps it.
    const QList<Row> rows{
        {"cancelled", QString(), CatalogConfiguration::DefaultDataFolder(), gone},
        {"folder that does not exist", home.filePath("missing"),
         CatalogConfiguration::DefaultDataFolder(), gone},
        {"existing folder", chosen, CatalogConfiguration::DefaultDataFolder(), chosen},
        {"next time it starts at the shown folder", QString(), chosen, chosen}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QString start;
        // Set anew for each row, because the function refers to this round's row and start, which
        // end with the round.
        CatalogConfiguration::SetFolderDialog([&](QWidget *, const QString &, const QString &from) {
            start = from;
            return row.answer;
        });
        QTest::mouseClick(child<QToolButton>(page.get(), "btnSelectDataFolder"), Qt::LeftButton);
        // Compared without waiting, as the dialog function runs within the click. A click that
        // opens no dialog leaves start empty and fails here.
        EXPECT_EQ(start, row.expectedStart);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Read(folderPath()).toString() == row.stored; },
                                    cWaitMilliseconds));
    }
}

TEST_F(CatalogConfigurationPage, LongFolderIsShortenedInTheMiddleAndAgainOnResize)
{
    // The two parts of 40 letters make the path at least 85 characters long, too wide for a page
    // of 500. The folder need not exist to be shown.
    const QString folder = home.filePath(QString(40, QLatin1Char('a')) + QLatin1Char('/') +
                                         QString(40, QLatin1Char('b')) + QStringLiteral("/end"));
    write(folderPath(), folder);
    const auto page = makePage();
    auto *shown = child<QLabel>(page.get(), "lblDataStoragePath");
    page->resize(500, 300);
    // Lets the resize reach the label before its text is read.
    QCoreApplication::processEvents();
    const QString narrow = shown->text();
    // U+2026 is the ellipsis put in place of the part left out. Together with the kept "/end" it
    // shows that the cut is not at the end of the path.
    EXPECT_TRUE(narrow.contains(QChar(0x2026))) << narrow.toStdString();
    EXPECT_TRUE(narrow.endsWith(QStringLiteral("/end")));
    EXPECT_EQ(shown->toolTip(), folder);
    page->resize(1400, 300);
    QCoreApplication::processEvents();
    // The wider page has to show more of the path, so the text is computed again from the full
    // folder and not from the shortened one. It need not be complete.
    EXPECT_GT(shown->text().size(), narrow.size());
}

} // namespace
} // namespace PellwickTests
