// The browsers' main and control widgets and the configuration browser's pages and dialogs hold
// the trees, sizes and stretches of their Designer forms.
#include "CavellPageSupport.h"

#include "Testing/FormTree.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace BrowsersTests {
namespace {

// The state buttons: flat, 24 x 24 icons, the sub-style of the style sheets.
void BrowserFormsStateButtons(QWidget *owner, const QStringList &names)
{
    for (const QString &name : names) {
        auto *button = Find<QPushButton>(owner, name);
        // A missing button ends this helper, not the calling test: the remaining names go
        // unchecked, but the caller carries on. Stopping here keeps the lines below from reading
        // through null.
        ASSERT_NE(button, nullptr) << qPrintable(name);
        EXPECT_TRUE(button->isFlat()) << qPrintable(name);
        EXPECT_EQ(button->iconSize(), QSize(24, 24)) << qPrintable(name);
        EXPECT_FALSE(button->icon().isNull()) << qPrintable(name);
        // An unset property reads as an empty string and so fails here too.
        EXPECT_EQ(button->property("subStyle").toString(), "flatStyle") << qPrintable(name);
    }
}

// One loop checks both browsers against a table, so a change to a form means a change to its row
// below and not to the checks.
TEST(BrowserForms, MainAndControlWidgetsHoldTheirFormTrees)
{
    ASSERT_TRUE(Testing::AppConfig());
    struct Case
    {
        // Names the plug-in to load, and also labels the failure messages and the screenshots.
        const char *module;
        // A row is object name, class and parent, where the parent may be a layout: labelWarning
        // is a QLabel in verticalLayout_2, which itself sits on pageUnknown.
        std::vector<Testing::FormObject> main;
        // The buttons of the unknown page in the main widget. Their number also gives the item
        // count expected of that page's layout.
        QStringList mainButtons;
        // The height hint shared by the unknown page's two spacers.
        int spacerHeight;
        // When true, the unknown page's layout must have zero margins. When false, the margins are
        // not checked.
        bool unknownWithoutMargins;
        // The same kind of tree for the control widget, followed by its button names.
        std::vector<Testing::FormObject> control;
        QStringList controlButtons;
    };
    const QList<Case> cases{
        {"Cavell",
         {{"verticalLayout", "QVBoxLayout", "CavellMain"},
          {"appConfigPages", "QStackedWidget", "verticalLayout"},
          {"pageUnknown", "QWidget", "appConfigPages"},
          {"verticalLayout_2", "QVBoxLayout", "pageUnknown"},
          {"labelWarning", "QLabel", "verticalLayout_2"},
          {"btnSelectAttributes", "QPushButton", "verticalLayout_2"},
          {"btnSelectBackends", "QPushButton", "verticalLayout_2"},
          {"btnTests", "QPushButton", "verticalLayout_2"},
          {"pageAttributes", "Widgets::AttributeBrowserWidget", "appConfigPages"},
          {"pageBackends", "Widgets::BackendControlWidget", "appConfigPages"},
          {"pageTests", "Widgets::AttributeTestsWidget", "appConfigPages"}},
         {"btnSelectAttributes", "btnSelectBackends", "btnTests"},
         40,
         false,
         {{"verticalLayout", "QVBoxLayout", "CavellControl"},
          {"btnAttributes", "QPushButton", "verticalLayout"},
          {"btnBackends", "QPushButton", "verticalLayout"},
          {"btnTests", "QPushButton", "verticalLayout"}},
         {"btnAttributes", "btnBackends", "btnTests"}},
        {"Dorvail",
         {{"verticalLayout", "QVBoxLayout", "DorvailMain"},
          {"appDataPages", "QStackedWidget", "verticalLayout"},
          {"pageUnknown", "QWidget", "appDataPages"},
          {"verticalLayout_2", "QVBoxLayout", "pageUnknown"},
          {"labelWarning", "QLabel", "verticalLayout_2"},
          {"btnSelectStorages", "QPushButton", "verticalLayout_2"},
          {"btnSelectData", "QPushButton", "verticalLayout_2"},
          {"pageStorages", "Widgets::StorageControlWidget", "appDataPages"},
          {"pageData", "Widgets::DataEntryControlWidget", "appDataPages"}},
         {"btnSelectStorages", "btnSelectData"},
         132,
         true,
         {{"verticalLayout", "QVBoxLayout", "DorvailControl"},
          {"btnStorages", "QPushButton", "verticalLayout"},
          {"btnData", "QPushButton", "verticalLayout"}},
         {"btnStorages", "btnData"}},
    };
    for (const Case &c : cases) {
        // Adds the module's name to a failure message, which would otherwise not tell which case
        // failed.
        SCOPED_TRACE(c.module);
        // Held by a local, so this application lives through the checks and is let go before the
        // next module loads.
        const LoadedApplication application = LoadApplicationOf(QString::fromLatin1(c.module));
        // This stands in the test body itself, so a module that does not load ends the whole test,
        // and later cases are not run.
        ASSERT_TRUE(application.main && application.control);
        QWidget &main = *application.main;
        QWidget &control = *application.control;
        // The helper returns the rows that the widget does not hold. Comparing with an empty list
        // makes a failure print them.
        EXPECT_EQ(Testing::FormObjectsNotHeld(main, c.main), QStringList());
        EXPECT_EQ(Testing::FormObjectsNotHeld(control, c.control), QStringList());
        EXPECT_EQ(main.windowTitle(), "Form");
        EXPECT_EQ(control.windowTitle(), "Form");
        EXPECT_EQ(control.size(), QSize(214, 169));
        EXPECT_EQ(main.layout()->contentsMargins(), QMargins(0, 0, 0, 0));
        BrowserFormsStateButtons(&main, c.mainButtons);
        BrowserFormsStateButtons(&control, c.controlButtons);

        // Gives null if the page has a layout of another kind, which the next line reports.
        auto *unknown = qobject_cast<QVBoxLayout *>(Find<QWidget>(&main, "pageUnknown")->layout());
        ASSERT_NE(unknown, nullptr);
        if (c.unknownWithoutMargins) {
            EXPECT_EQ(unknown->contentsMargins(), QMargins(0, 0, 0, 0));
        }
        // The warning, a spacer, the buttons, a spacer.
        ASSERT_EQ(unknown->count(), c.mainButtons.size() + 3);
        // Item 1 and the last one. Cavell has three buttons, so 6 items with spacers at 1 and 5;
        // Dorvail has two, so 5 items with spacers at 1 and 4.
        for (const int spacer : {1, unknown->count() - 1}) {
            // spacerItem() is null for an item that holds a widget or a layout, so this proves the
            // kind before the size is compared.
            ASSERT_NE(unknown->itemAt(spacer)->spacerItem(), nullptr) << spacer;
            EXPECT_EQ(unknown->itemAt(spacer)->sizeHint(), QSize(20, c.spacerHeight)) << spacer;
            // Both spacers must be able to grow in height, which keeps the buttons together
            // between them when the page is tall.
            EXPECT_TRUE(unknown->itemAt(spacer)->expandingDirections() & Qt::Vertical);
        }
        auto *warning = Find<QLabel>(&main, "labelWarning");
        EXPECT_EQ(warning->font().pointSize(), 12);
        EXPECT_EQ(warning->alignment(), Qt::AlignCenter);
        auto *controlLayout = qobject_cast<QVBoxLayout *>(control.layout());
        // The buttons and one closing spacer: 4 items for Cavell, 3 for Dorvail. The exact count
        // makes the last index below the spacer's.
        ASSERT_EQ(controlLayout->count(), c.controlButtons.size() + 1);
        QLayoutItem *spacer = controlLayout->itemAt(controlLayout->count() - 1);
        ASSERT_NE(spacer->spacerItem(), nullptr);
        EXPECT_EQ(spacer->sizeHint(), QSize(20, 40));
        Screenshot(&main, QStringLiteral("%1-main-form").arg(c.module));
        // Shown only for the picture and hidden again before the next case.
        control.show();
        Screenshot(&control, QStringLiteral("%1-control-form").arg(c.module));
        control.hide();
    }
}

// The two pages are opened in blocks of their own, so the first one and its application are let go
// before the second is loaded.
TEST(BrowserForms, BackendsAndTestsPagesHoldTheirFormTrees)
{
    ASSERT_TRUE(Testing::AppConfig());
    {
        CavellPage backends = CavellPage::Open("backends", "pageBackends");
        ASSERT_TRUE(backends.page);
        // Lookups start at the page and not at the main widget, because names such as
        // verticalLayout and horizontalLayout occur on several pages.
        QWidget &page = *backends.page;
        EXPECT_EQ(page.windowTitle(), "Form");
        EXPECT_EQ(Testing::FormObjectsNotHeld(
                      page, {{"verticalLayout", "QVBoxLayout", "pageBackends"},
                             {"frame", "QFrame", "verticalLayout"},
                             {"verticalLayout_2", "QVBoxLayout", "frame"},
                             {"lblCreateLoadBackend", "QLabel", "verticalLayout_2"},
                             {"horizontalLayout", "QHBoxLayout", "verticalLayout_2"},
                             {"lblBackendType", "QLabel", "horizontalLayout"},
                             {"cbBackendTypes", "QComboBox", "horizontalLayout"},
                             {"btnRefreshBackendTypeList", "QPushButton", "horizontalLayout"},
                             {"horizontalLayout_2", "QHBoxLayout", "verticalLayout_2"},
                             {"lblBackendName", "QLabel", "horizontalLayout_2"},
                             {"edtBackendName", "QLineEdit", "horizontalLayout_2"},
                             {"horizontalLayout_3", "QHBoxLayout", "verticalLayout_2"},
                             {"lblBackendFile", "QLabel", "horizontalLayout_3"},
                             {"edtBackendFile", "QLineEdit", "horizontalLayout_3"},
                             {"horizontalLayout_4", "QHBoxLayout", "verticalLayout_2"},
                             {"lblBackendAccessMode", "QLabel", "horizontalLayout_4"},
                             {"cbAccessMode", "QComboBox", "horizontalLayout_4"},
                             {"btnCreateBackend", "QPushButton", "verticalLayout_2"},
                             {"frame_2", "QFrame", "verticalLayout"},
                             {"verticalLayout_3", "QVBoxLayout", "frame_2"},
                             {"lblSaveBackend", "QLabel", "verticalLayout_3"},
                             {"horizontalLayout_5", "QHBoxLayout", "verticalLayout_3"},
                             {"lblBackendNames", "QLabel", "horizontalLayout_5"},
                             {"cbBackendNames", "QComboBox", "horizontalLayout_5"},
                             {"btnRefreshBackendList", "QPushButton", "horizontalLayout_5"},
                             {"btnSaveBackend", "QPushButton", "verticalLayout_3"}}),
                  QStringList());
        // The spacer below the frames takes the height; label, spacer, fields 1, 0, 2.
        auto *top = Find<QVBoxLayout>(&page, "verticalLayout");
        // Items 0 and 1 are the two frames, so index 2 is the spacer below them.
        EXPECT_EQ(top->stretch(2), 1);
        for (const char *row : {"horizontalLayout", "horizontalLayout_2", "horizontalLayout_3",
                                "horizontalLayout_4", "horizontalLayout_5"}) {
            auto *layout = Find<QHBoxLayout>(&page, row);
            EXPECT_EQ(layout->stretch(0), 1) << row;
            EXPECT_EQ(layout->stretch(1), 0) << row;
            EXPECT_EQ(layout->stretch(2), 2) << row;
            // The last item is checked from the end because the rows differ in length. The rows
            // with a refresh button have four items, so this is index 3; the others have three,
            // and it is index 2 again.
            EXPECT_EQ(layout->stretch(layout->count() - 1), 2) << row;
        }
        EXPECT_EQ(Find<QLabel>(&page, "lblBackendType")->maximumHeight(), 30);
        EXPECT_EQ(Find<QLineEdit>(&page, "edtBackendName")->text(), "test");
        EXPECT_EQ(Find<QLineEdit>(&page, "edtBackendFile")->text(), "test.ini");
        auto *modes = Find<QComboBox>(&page, "cbAccessMode");
        // Ends the test on a wrong count, so that the texts below are read from rows that exist.
        ASSERT_EQ(modes->count(), 3);
        EXPECT_EQ(modes->itemText(0), "Read-Write");
        EXPECT_EQ(modes->itemText(2), "Write-Only");
        EXPECT_FALSE(Find<QPushButton>(&page, "btnCreateBackend")->isDefault());
        Screenshot(backends.application.main, QStringLiteral("Cavell-backends-form"));
    }
    {
        CavellPage tests = CavellPage::Open("tests", "pageTests");
        ASSERT_TRUE(tests.page);
        QWidget &page = *tests.page;
        EXPECT_EQ(Testing::FormObjectsNotHeld(
                      page, {{"verticalLayout", "QVBoxLayout", "pageTests"},
                             {"lblStatus", "QLabel", "verticalLayout"},
                             {"horizontalLayout", "QHBoxLayout", "verticalLayout"},
                             {"lblNumber", "QLabel", "horizontalLayout"},
                             {"edtNumber", "QLineEdit", "horizontalLayout"},
                             {"horizontalLayout_2", "QHBoxLayout", "verticalLayout"},
                             {"chkWildcard", "QCheckBox", "horizontalLayout_2"},
                             {"btnCreate", "QPushButton", "horizontalLayout_2"},
                             {"btnUpdate", "QPushButton", "verticalLayout"},
                             {"horizontalLayout_3", "QHBoxLayout", "verticalLayout"},
                             {"lblCounter", "QLabel", "horizontalLayout_3"},
                             {"btnReadCounter", "QPushButton", "horizontalLayout_3"}}),
                  QStringList());
        // Equal stretches share the spare width of these rows evenly between their two items.
        for (const char *row : {"horizontalLayout_2", "horizontalLayout_3"}) {
            auto *layout = Find<QHBoxLayout>(&page, row);
            EXPECT_EQ(layout->stretch(0), 1) << row;
            EXPECT_EQ(layout->stretch(1), 1) << row;
        }
        Screenshot(tests.application.main, QStringLiteral("Cavell-tests-form"));
    }
}

// Opens the editor the way a user does, by editing a list attribute in the tree, because the
// editor is a window of its own and not one of the pages.
TEST(BrowserForms, ListEditorHoldsItsFormTree)
{
    ASSERT_TRUE(Testing::AppConfig());
    // A name unique to this run keeps the pattern below from matching attributes of other tests.
    const QString root = Testing::UniqueName(QStringLiteral("listform")) + QStringLiteral("z");
    // The two elements are what the row count further down is checked against.
    ASSERT_TRUE(
        Testing::CreateAttribute(Testing::AppConfig(), root + ".phases", QStringList{"L1", "L2"}));
    AttributesPage page = AttributesPage::Open();
    ASSERT_TRUE(page.page);
    page.read(root + ".*");
    // The attribute may turn up in the view only after events are served, so the cell is awaited
    // before it is edited.
    ASSERT_TRUE(Testing::WaitUntil([&] { return page.cell(root + ".phases").isValid(); }));
    page.edit(root + ".phases");
    // The editor is looked for among the shown windows by its object name. Waiting until the list
    // is not empty also makes last() below valid.
    ASSERT_TRUE(Testing::WaitUntil(
        [] { return !ShownWindows(QStringLiteral("Widgets__ListWidget")).isEmpty(); }));
    QWidget *list = ShownWindows(QStringLiteral("Widgets__ListWidget")).last();
    EXPECT_EQ(
        Testing::FormObjectsNotHeld(*list, {{"gridLayout", "QGridLayout", "Widgets__ListWidget"},
                                            {"verticalLayout", "QVBoxLayout", "gridLayout"},
                                            {"tblListType", "QTableWidget", "verticalLayout"},
                                            {"horizontalLayout", "QHBoxLayout", "verticalLayout"},
                                            {"btnPlus", "QToolButton", "horizontalLayout"},
                                            {"btnMinus", "QToolButton", "horizontalLayout"},
                                            {"btnWrite", "QToolButton", "horizontalLayout"},
                                            {"btnCancel", "QToolButton", "horizontalLayout"}}),
        QStringList());
    // Unlike the pages above, whose title is "Form", the editor has none.
    EXPECT_TRUE(list->windowTitle().isEmpty());
    EXPECT_EQ(Find<QTableWidget>(list, "tblListType")->rowCount(), 2);
    for (const char *name : {"btnPlus", "btnMinus"}) {
        auto *button = Find<QToolButton>(list, name);
        EXPECT_TRUE(button->autoRaise()) << name;
        // An equal minimum and maximum fix the button's width at 22, whatever the layout offers.
        EXPECT_EQ(button->minimumWidth(), 22) << name;
        EXPECT_EQ(button->maximumWidth(), 22) << name;
        EXPECT_EQ(button->iconSize(), QSize(20, 20)) << name;
        EXPECT_FALSE(button->icon().isNull()) << name;
    }
    Screenshot(list, QStringLiteral("Cavell-list-editor-form"));
    // A QPointer turns null when its widget is deleted, so it can still be asked after the click.
    // The plain pointer must not be used from there on.
    const QPointer<QWidget> closed = list;
    // Cancelling has to delete the editor and not merely hide it, which the next line checks.
    Click(list, "btnCancel");
    EXPECT_TRUE(DeletedOnClose(closed));
}

// The texts of the pages and dialogs are looked up in the contexts of their classes.
TEST(BrowserForms, PagesSpeakInTheContextsOfTheirClasses)
{
    ASSERT_TRUE(Testing::AppConfig());
    // Declared before the application, so it outlives the widgets. A QTranslator takes itself out
    // of the application when destroyed, so later tests see plain texts again.
    BrowserContextTranslator translator;
    // Installed before the browser loads, so that it is in place when the widgets look up their
    // texts.
    QCoreApplication::installTranslator(&translator);
    const LoadedApplication application = LoadApplicationOf(QStringLiteral("Cavell"));
    ASSERT_TRUE(application.main);
    // The expected texts have the form context|source, so a text looked up under another class
    // shows the wrong name before the bar. The labels cover two pages and the main widget.
    const QList<QPair<const char *, QString>> labels{
        {"lblCreateLoadBackend", "Widgets::BackendControlWidget|Create / load backend"},
        {"lblSaveBackend", "Widgets::BackendControlWidget|Save selected backend"},
        {"lblNumber", "Widgets::AttributeTestsWidget|Number of attributes"},
        {"labelWarning", "CavellMain|Invalid browser mode, please select a proper value"}};
    for (const auto &label : labels)
        EXPECT_EQ(Find<QLabel>(application.main, label.first)->text(), label.second) << label.first;
    // The control widget is a separate tree with a context of its own, so it is checked apart from
    // the labels.
    EXPECT_EQ(Find<QPushButton>(application.control, "btnBackends")->text(),
              "CavellControl|Backends");
}

} // namespace
} // namespace BrowsersTests
