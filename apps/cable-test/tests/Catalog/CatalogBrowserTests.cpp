/*
 * Runs a cable browser on an opened catalogue and compares what it shows with expected views.
 * Tests write the current_action attribute to make the browser visible, click the search button
 * and then page through the results, three cards at a time. Results arrive later, so a view of
 * caption, page buttons and visible cards is polled until it matches as a whole. The catalogue has
 * to be open before the browser is built, and the browser goes before the fixture's own tear-down.
 */
#include "CatalogTestSupport.h"

#include <Testing/FormTree.h>

#include <Catalog/Browser/Browser.h>
#include <Catalog/CatalogTypes.h>
#include <Catalog/Widgets/CatalogDamageLabel.h>

#include <CommonDRELM/DataEntryDisplayWidget.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Shared/Layout/Orientation.h>

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace PellwickTests {
namespace {

using CommonDRELM::DataEntryDisplayWidget;

// The cable browser of a catalogue page, with the search of the cable type.
class CableTestBrowser : public Catalog::CatalogBrowser
{
public:
    // Fixes the arguments that make the base class a browser for cables, leaving the reader and
    // the orientation to the caller.
    CableTestBrowser(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                     const Shared::Layout::Orientation &orientation)
        : Catalog::CatalogBrowser(reader, orientation, Catalog::Cable::cTypeKey,
                                  QStringLiteral("drelm_dac_cable"), Catalog::cCatalogEntryName,
                                  Catalog::Cable::cBasicPropertyNames)
    {}

protected:
    // Sets up the search from a default-constructed cable, which stands for the entry type and not
    // for a stored element.
    void initializeUi() override
    {
        initializeSearch(std::make_shared<CommonDRELM::Entries::Cable::CableV1>());
    }
};

class CatalogBrowser : public CatalogStorageTest
{
protected:
    void SetUp() override
    {
        CatalogStorageTest::SetUp();
        storage = openCatalog();
        // A fatal failure here skips the test body, but TearDown() still runs. Its reset() then
        // acts on a null browser, which is harmless.
        ASSERT_FALSE(storage.isEmpty());
        browser = std::make_unique<CableTestBrowser>(
            context, CatalogOrientation(QStringLiteral("CableBrowser")));
        browser->resize(500, 800);
    }
    void TearDown() override
    {
        // The browser was built on the fixture's context, so it is destroyed before the base class
        // takes its own state down.
        browser.reset();
        CatalogStorageTest::TearDown();
    }
    // Gives null for an unknown name or another type. view() uses the result unchecked, so the
    // names there must match the form.
    template<typename T> T *child(const char *name) const
    {
        return browser->findChild<T *>(QLatin1String(name));
    }
    // The browser as it stands: caption, page buttons and the cards shown.
    struct View
    {
        QString caption;
        bool left;
        bool right;
        int shownCards;
        // Compares all four values together, so a caption that is already new does not match while
        // the cards are still the old ones.
        bool operator==(const View &other) const
        {
            return caption == other.caption && left == other.left && right == other.right &&
                   shownCards == other.shownCards;
        }
    };
    View view() const
    {
        int shown = 0;
        // isVisibleTo() asks whether a card would be seen if the browser were shown, so the count
        // does not depend on the browser being visible. Hidden cards that are still children are
        // left out.
        for (const auto *card : browser->findChildren<DataEntryDisplayWidget *>())
            shown += card->isVisibleTo(browser.get()) ? 1 : 0;
        return {child<QLabel>("labelResultsCaption")->text(),
                child<QPushButton>("btnLeft")->isEnabled(),
                child<QPushButton>("btnRight")->isEnabled(), shown};
    }
    // Waits until the browser matches the expected view and reports each differing value by itself
    // if it does not.
    bool reaches(const View &expected) const
    {
        const bool reached = QTest::qWaitFor([&] { return view() == expected; }, cWaitMilliseconds);
        // Taken once after the wait, so the four comparisons describe the same moment.
        const View seen = view();
        EXPECT_EQ(seen.caption, expected.caption);
        EXPECT_EQ(seen.left, expected.left);
        EXPECT_EQ(seen.right, expected.right);
        EXPECT_EQ(seen.shownCards, expected.shownCards);
        return reached;
    }

    QString storage;
    std::unique_ptr<CableTestBrowser> browser;
};

// The browser's widgets where its description places them, the damage label in the place the
// form keeps for it.
TEST_F(CatalogBrowser, FormHoldsItsWidgetsWhereTheDescriptionPlacesThem)
{
    const std::vector<Testing::FormObject> rows = {
        {"horizontalLayoutSelection", "QHBoxLayout", "verticalLayout"},
        {"lblCaption", "QLabel", "horizontalLayoutSelection"},
        {"toolButtonSearch", "QToolButton", "horizontalLayoutSelection"},
        {"CatalogDamageLabel", "Catalog::Widgets::CatalogDamageLabel", "verticalLayout"},
        {"swSearchWidgets", "QStackedWidget", "verticalLayout"},
        {"pageDefault", "QWidget", "swSearchWidgets"},
        {"gridLayoutDefaultPage", "QGridLayout", "pageDefault"},
        {"lblSelectProperty", "QLabel", "gridLayoutDefaultPage"},
        {"horizontalLayoutResultsNavigation", "QHBoxLayout", "verticalLayout"},
        {"btnLeft", "QPushButton", "horizontalLayoutResultsNavigation"},
        {"btnRight", "QPushButton", "horizontalLayoutResultsNavigation"},
        {"labelResultsCaption", "QLabel", "horizontalLayoutResultsNavigation"},
        {"widgetResults", "QWidget", "verticalLayout"},
        {"verticalLayoutResultsContainer", "QVBoxLayout", "widgetResults"}};
    EXPECT_EQ(Testing::FormObjectsNotHeld(*browser, rows).join("; ").toStdString(), "");
    // Exactly one widget bears the name, so no placeholder called the same remains beside the
    // label.
    EXPECT_EQ(browser->findChildren<QWidget *>(QStringLiteral("CatalogDamageLabel")).size(), 1);
    const auto *layout = browser->findChild<QVBoxLayout *>("verticalLayout");
    ASSERT_NE(layout, nullptr);
    // The last item of the layout carries the stretch and so takes up spare height.
    EXPECT_EQ(layout->stretch(layout->count() - 1), 1);
    EXPECT_EQ(child<QStackedWidget>("swSearchWidgets")->widget(0)->objectName(), "pageDefault");
    const auto *search = child<QToolButton>("toolButtonSearch");
    EXPECT_EQ(search->popupMode(), QToolButton::MenuButtonPopup);
    // Equal minimum and maximum fix the height at 32, whatever the layout offers.
    EXPECT_EQ(search->minimumHeight(), 32);
    EXPECT_EQ(search->maximumHeight(), 32);
    for (const char *name : {"btnLeft", "btnRight"}) {
        const auto *button = child<QPushButton>(name);
        EXPECT_EQ(button->minimumSize(), QSize(24, 24)) << name;
        EXPECT_EQ(button->maximumSize(), QSize(24, 24)) << name;
        EXPECT_EQ(button->property("subStyle").toString(), "flat16IconStyle") << name;
    }
}

TEST_F(CatalogBrowser, ShownOnlyWhileTheActionIsSearch)
{
    const QString action = typePath("cable", "current_action");
    // "search" appears twice, so that the browser is shown both at first and again after it was
    // hidden.
    for (const auto &[value, visible] :
         {std::pair{"search", true}, {"info", false}, {"search", true}, {"create", false}}) {
        SCOPED_TRACE(value);
        write(action, QString::fromLatin1(value));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return browser->isVisible() == visible; }, cWaitMilliseconds));
    }
}

TEST_F(CatalogBrowser, CaptionsAndPageButtonsFollowTheNumberOfResults)
{
    // The browser is visible only for this action, and the search below is clicked only once it
    // is.
    write(typePath("cable", "current_action"), QStringLiteral("search"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser->isVisible(); }, cWaitMilliseconds));
    ASSERT_TRUE(child<QToolButton>("toolButtonSearch")->isEnabled());

    // Rows in rising counts; each adds cables to the same entry and searches again. The views
    // are the first page, then after each step right, and the last one after one step left.
    const struct
    {
        int count;
        QList<View> pages;
        View afterLeft;
    } rows[] = {
        {0, {{"No Results", false, false, 0}}, {}},
        {1, {{"Found 1 Result", false, false, 1}}, {}},
        {3, {{"Results 1 - 3 of 3", false, false, 3}}, {}},
        {4,
         {{"Results 1 - 3 of 4", false, true, 3}, {"Results 4 - 4 of 4", true, false, 1}},
         {"Results 1 - 3 of 4", false, true, 3}},
        {6,
         {{"Results 1 - 3 of 6", false, true, 3}, {"Results 4 - 6 of 6", true, false, 3}},
         {"Results 1 - 3 of 6", false, true, 3}},
        {7,
         {{"Results 1 - 3 of 7", false, true, 3},
          {"Results 4 - 6 of 7", true, true, 3},
          {"Results 7 - 7 of 7", true, false, 1}},
         {"Results 4 - 6 of 7", true, true, 3}},
    };
    const auto cables = entryOf("cable");
    ASSERT_TRUE(cables);
    // Counts over all rows, since the cables stay in the entry. Going from 1 to 3 therefore
    // appends two, and the counts in the table must not fall.
    int stored = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.count);
        for (; stored < row.count; ++stored)
            ASSERT_FALSE(AppendCable(cables).isEmpty());
        child<QToolButton>("toolButtonSearch")->click();
        ASSERT_TRUE(reaches(row.pages.first()));
        if (row.count == 7)
            SaveCatalogScreenshot(browser.get(), QStringLiteral("CatalogBrowser"));
        // The first page was checked after the search, so this starts at index 1 and clicks right
        // once for each further page.
        for (int page = 1; page < row.pages.size(); ++page) {
            child<QPushButton>("btnRight")->click();
            EXPECT_TRUE(reaches(row.pages.at(page)));
        }
        // Rows with a single page leave afterLeft empty, and it is not looked at for them. With 7
        // results one step left from the third page gives "Results 4 - 6 of 7" with both buttons
        // enabled.
        if (row.pages.size() > 1) {
            child<QPushButton>("btnLeft")->click();
            EXPECT_TRUE(reaches(row.afterLeft));
        }
    }
}

TEST_F(CatalogBrowser, SelectedResultIsMarkedAndBecomesCurrent)
{
    const auto cables = entryOf("cable");
    ASSERT_TRUE(cables);
    // The uuids are kept to compare them with what the cards write when clicked.
    const QStringList uuids{AppendCable(cables), AppendCable(cables)};
    write(typePath("cable", "current_action"), QStringLiteral("search"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser->isVisible(); }, cWaitMilliseconds));
    child<QToolButton>("toolButtonSearch")->click();
    ASSERT_TRUE(reaches({"Results 1 - 2 of 2", false, false, 2}));

    const auto cards = browser->findChildren<DataEntryDisplayWidget *>();
    // The loop below needs one card for each stored cable; another number would make the
    // comparison meaningless.
    ASSERT_EQ(cards.size(), 2);
    // Each card writes its own element's uuid: the two clicks select both elements.
    const QString current = typePath("cable", "current");
    QStringList selected;
    for (auto *card : cards) {
        // Remembered before the click so that the wait can tell the new value from the old one. If
        // both cards wrote the same uuid, the second wait would run out.
        const QString before = Read(current).toString();
        QTest::mouseClick(card, Qt::LeftButton);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return Read(current).toString() != before; }, cWaitMilliseconds));
        selected << Read(current).toString();
    }
    // Both lists are sorted because the order of the cards is not what is being tested.
    std::sort(selected.begin(), selected.end());
    QStringList expected = uuids;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(selected, expected);
}

// A large catalogue: the browser holds cards for the page shown only, and an element stored while
// the results are shown changes the count, not the cards.
TEST_F(CatalogBrowser, HoldsCardsOfThePageShownAndKeepsThemWhenAnElementArrives)
{
    const auto cables = entryOf("cable");
    ASSERT_TRUE(cables);
    // Ten cables fill four pages, so a browser that made a card for each result would be noticed.
    for (int n = 0; n < 10; ++n)
        ASSERT_FALSE(AppendCable(cables).isEmpty());
    write(typePath("cable", "current_action"), QStringLiteral("search"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser->isVisible(); }, cWaitMilliseconds));
    child<QToolButton>("toolButtonSearch")->click();
    ASSERT_TRUE(reaches({"Results 1 - 3 of 10", false, true, 3}));
    // Carries out pending deleteLater() calls now. Otherwise cards already given up could still be
    // found as children and spoil the count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto cards = browser->findChildren<DataEntryDisplayWidget *>();
    EXPECT_EQ(cards.size(), 3);

    ASSERT_FALSE(AppendCable(cables).isEmpty());
    // Reached without another click on search: the count rises from 10 to 11 while the range 1 - 3
    // stays.
    ASSERT_TRUE(reaches({"Results 1 - 3 of 11", false, true, 3}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Compares pointers, so the cards have to be the same objects and not new ones with the same
    // content.
    EXPECT_EQ(browser->findChildren<DataEntryDisplayWidget *>(), cards);

    child<QPushButton>("btnRight")->click();
    ASSERT_TRUE(reaches({"Results 4 - 6 of 11", true, true, 3}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The second page has its own three cards. Six would mean that those of the first page were
    // still held.
    EXPECT_EQ(browser->findChildren<DataEntryDisplayWidget *>().size(), 3);
}

} // namespace
} // namespace PellwickTests
