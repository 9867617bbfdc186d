// The test overview on opened tests of real SQLite measurement files: what it shows by measure
// mode and cable, its pending page without an analysis, and "Modify Cable" storing an edit into
// the test's cable through the floating editor.
#include "AnalysisPageTestSupport.h"

#include "../AnalysisLayoutTestSupport.h"

#include <Catalog/PropertyWidgetName.h>
#include <Catalog/Widgets/DataEntryModificationEditor.h>
#include <LayoutElements/Analysis/Pages/DacTestOverview.h>
#include <LayoutElements/Analysis/Procedure/DacTestProcedureOverview.h>
#include <LayoutElements/Analysis/Widgets/DacTestStatisticsWidget.h>

#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Widgets/FloatingInputWidget.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace AnalysisLayoutTests {
namespace {

using LayoutElements::Analysis::DacTestOverview;
using LayoutElements::Analysis::Widgets::DacTestStatisticsWidget;

class TestOverviewTest : public AnalysisLayoutTest
{
protected:
    std::unique_ptr<DacTestOverview> overview()
    {
        return shown<DacTestOverview>(QStringLiteral("DacTestOverview"), QSize(900, 600));
    }
    // Gives the object name of the current page, pendingPage or overviewPage in these tests.
    static QString page(const DacTestOverview &element)
    {
        return element.findChild<QStackedWidget *>("swOverview")->currentWidget()->objectName();
    }
    // Clicks "Modify Cable" and finds the editor in its floating window.
    static void openCableEditor(const DacTestOverview &element,
                                Catalog::Widgets::DataEntryModificationEditor *&editor)
    {
        // Returns the editor through a parameter because GoogleTest's fatal checks need a function
        // returning void. Such a check leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE before they use the editor.
        auto *modify = element.findChild<QPushButton *>("btnModifyCable");
        ASSERT_TRUE(modify && modify->isVisible());
        QTest::mouseClick(modify, Qt::LeftButton);
        // The floating window is a top-level widget of its own, so it is searched for in the
        // application and not below the element. The editor pointer must be null on entry, because
        // the wait ends as soon as it is not.
        ASSERT_TRUE(Testing::WaitUntil([&] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (qobject_cast<Shared::Widgets::FloatingInputWidget *>(top) && top->isVisible())
                    editor = top->findChild<Catalog::Widgets::DataEntryModificationEditor *>();
            return editor != nullptr;
        }));
    }
    // The warning with its icon shows and the button is gone.
    static bool asksForReload(const DacTestOverview &element)
    {
        // All three conditions have to hold in the same poll, so a moment in which the button is
        // hidden but the warning is not yet shown does not count.
        return Testing::WaitUntil([&] {
            return visible(element, "lblUpdatedCableWarning") &&
                   visible(element, "lblUpdatedCableWarningIcon") &&
                   !visible(element, "btnModifyCable");
        });
    }
    // False for a missing widget as well as for a hidden one. Qt also reports a widget as not
    // visible when a parent is hidden, so anything on the page of the stack that is not current
    // counts as hidden.
    static bool visible(const DacTestOverview &element, const char *name)
    {
        const auto *widget = element.findChild<QWidget *>(QString::fromLatin1(name));
        return widget && widget->isVisible();
    }
};

TEST_F(TestOverviewTest, WithoutAnalysisContextShowsThePendingPage)
{
    // No test is opened before this, which is what leaves the element without an analysis.
    const auto element = overview();
    EXPECT_EQ(page(*element), QStringLiteral("pendingPage"));
    EXPECT_TRUE(visible(*element, "lblPendingInformation"));
    EXPECT_FALSE(visible(*element, "btnModifyCable"));
    // Asks whether the widget exists at all; findChild() would also find a hidden one.
    EXPECT_FALSE(element->findChild<DacTestStatisticsWidget *>());
    AnalysisPageTests::Screenshot(*element, QStringLiteral("TestOverviewPending"));
}

TEST_F(TestOverviewTest, ContentFollowsMeasureModeAndCable)
{
    // The two expectations are independent: the statistics depend on the mode alone and the button
    // on the cable alone. Three rows are enough to vary each of them once against the first.
    const struct
    {
        const char *mode;
        bool cable;
        bool statistics;
        bool modifiable;
    } rows[] = {{"dac_mode", true, true, true},
                {"leakage_current_mode", true, false, true},
                {"dac_mode", false, true, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.mode) + (row.cable ? " with cable" : " without cable"));
        // Set before open(), so each row's analysis and overview share a new name and do not meet
        // those of the row before.
        name = Testing::UniqueName(QStringLiteral("analysis"));
        ASSERT_NO_FATAL_FAILURE(
            open(QString::fromLatin1(row.mode),
                 row.cable ? std::optional<CableV1>(TestCable(1200.0)) : std::nullopt));
        const auto element = overview();
        EXPECT_EQ(page(*element), QStringLiteral("overviewPage"));
        // The statistics and the procedure overview are compared by existence: in leakage current
        // mode they are not created, rather than hidden.
        EXPECT_EQ(bool(element->findChild<DacTestStatisticsWidget *>()), row.statistics);
        EXPECT_EQ(bool(element->findChild<LayoutElements::Analysis::DacTestProcedureOverview *>()),
                  row.statistics);
        EXPECT_EQ(visible(*element, "btnModifyCable"), row.modifiable);
        EXPECT_FALSE(visible(*element, "lblUpdatedCableWarning"));
        EXPECT_FALSE(visible(*element, "lblUpdatedCableWarningIcon"));
    }
}

TEST_F(TestOverviewTest, ModifyCableStoresTheEditIntoTheTestsCable)
{
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("dac_mode"), TestCable(1200.0)));
    const auto element = overview();
    Catalog::Widgets::DataEntryModificationEditor *editor = nullptr;
    ASSERT_NO_FATAL_FAILURE(openCableEditor(*element, editor));
    // The field is found by the widget name derived from the property, so the test does not depend
    // on the order of the fields in the editor.
    auto *field = editor->findChild<CommonDRELM::DataEntryPropertyDisplayWidget *>(
        Catalog::PropertyWidgetName(QStringLiteral("Name")));
    ASSERT_TRUE(field);
    auto *edit = field->findChild<QLineEdit *>();
    ASSERT_TRUE(edit);
    // Typing then replaces the old name. Without the selection the keys would be inserted into
    // "feeder 7", and the comparison below would fail.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("feeder 7b"));
    AnalysisPageTests::Screenshot(*editor->window(), QStringLiteral("TestOverviewCableEditor"));
    QTest::mouseClick(editor->findChild<QPushButton *>("btnModifyEntry"), Qt::LeftButton);

    // Reads the cable from the analysis and not from the editor, so it succeeds only once the edit
    // has been stored there.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return analysis->getTestContent().getCable().get(QStringLiteral("Name")).toString() ==
               QStringLiteral("feeder 7b");
    }));
    // Closing the editor asks for a reload instead of offering the button again.
    EXPECT_TRUE(asksForReload(*element));
    AnalysisPageTests::Screenshot(*element, QStringLiteral("TestOverviewCableModified"));
}

TEST_F(TestOverviewTest, EscapeFromTheEditorModifiesNothing)
{
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("dac_mode"), TestCable(1200.0)));
    const auto element = overview();
    Catalog::Widgets::DataEntryModificationEditor *editor = nullptr;
    ASSERT_NO_FATAL_FAILURE(openCableEditor(*element, editor));
    // A QPointer turns null when its object is destroyed, so the wait below is for the window's
    // deletion and not just for its closing. A plain pointer would dangle at that moment.
    QPointer<QWidget> window = editor->window();
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(Testing::WaitUntil([&] { return window.isNull(); }));
    // Lets reactions to the closed window run before the checks that nothing has changed.
    QApplication::processEvents();
    EXPECT_TRUE(visible(*element, "btnModifyCable"));
    EXPECT_FALSE(visible(*element, "lblUpdatedCableWarning"));
    EXPECT_FALSE(visible(*element, "lblUpdatedCableWarningIcon"));
    // "feeder 7" is the name the cable had when it was opened, and the editor was left without
    // storing anything.
    EXPECT_EQ(analysis->getTestContent().getCable().get(QStringLiteral("Name")).toString(),
              QStringLiteral("feeder 7"));
}

TEST_F(TestOverviewTest, HostFactoryCreatesBothPagesByTheirIdentifiers)
{
    // A factory of its own, so the identifiers found in it come from the registration in the next
    // line.
    const auto host = std::make_shared<Shared::Layout::LayoutElementsFactory>();
    EXPECT_GT(Shared::Layout::RegisterModuleLayoutElements(host), 0);
    for (const char *identifier : {"DacTestSelection", "DacTestOverview"}) {
        SCOPED_TRACE(identifier);
        const QString id = QString::fromLatin1(identifier);
        ASSERT_TRUE(host->getRegisteredProductIdentifier().contains(id));
        // The product is made without a parent here, so the pointer owns it and deletes it at the
        // end of each pass, before the elements are unregistered.
        std::unique_ptr<QWidget> element(host->createProduct(id, context, orientation(id)));
        ASSERT_TRUE(element);
        // The class name from the meta-object includes the namespaces, so this tells the expected
        // page from another widget registered under the same identifier.
        EXPECT_EQ(QString::fromLatin1(element->metaObject()->className()),
                  QStringLiteral("LayoutElements::Analysis::") + id);
    }
    Shared::Layout::UnregisterModuleLayoutElements(host);
}

} // namespace
} // namespace AnalysisLayoutTests
