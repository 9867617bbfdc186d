// The drawing of one cable core and the editing of its joints, as the topology and the report use
// the widget: joints and labels on the line, the table that marks invalid offsets, save and close.
#include "AnalysisWidgetTestSupport.h"

#include <LayoutElements/Analysis/Widgets/CableCoreWidget.h>

#include <CommonDRELM/Widgets/ModificationContainerWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/FormattedMultiListPropertyDisplayWidget.h>

#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <cmath>

namespace AnalysisWidgetTests {
namespace {

using LayoutElements::Analysis::Widgets::CableCoreWidget;
using JointsEditor =
    CommonDRELM::Widgets::PropertyDisplayWidgets::FormattedMultiListPropertyDisplayWidget;

// The tests read the drawing back from the graphics scene, telling its parts apart by item type
// and coordinates, and edit the joints by mouse and keyboard as an operator would. A label such as
// "450 m" doubles as the sign that a redraw has happened, so most edits are followed by a wait for
// one.
class CableCoreWidgetTest : public AnalysisWidgetTest
{
protected:
    std::unique_ptr<CableCoreWidget> shownCore(const CableCoreV1 &core, const double length,
                                               const bool modifiable)
    {
        auto widget = std::make_unique<CableCoreWidget>(context, core, length, nullptr, modifiable);
        widget->resize(400, 90);
        widget->show();
        // The view gets its final width when the window is laid out and shown. The expected
        // positions are worked out from that width, so reading it earlier would give wrong
        // numbers.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
        return widget;
    }
    static QGraphicsScene *sceneOf(const QWidget &widget)
    {
        const auto *view = widget.findChild<QGraphicsView *>(QStringLiteral("graphicsView"));
        return view ? view->scene() : nullptr;
    }
    // The width in pixels that the whole cable length is spread over; the tests derive their scale
    // from it.
    static double viewWidth(const QWidget &widget)
    {
        return widget.findChild<QGraphicsView *>(QStringLiteral("graphicsView"))->width();
    }
    // Null when no label has this text, which the tests use to wait for labels to come and go. If
    // two labels share a text, the first one the scene lists is returned.
    static QGraphicsSimpleTextItem *label(const QWidget &widget, const QString &text)
    {
        for (QGraphicsItem *item : sceneOf(widget)->items())
            if (auto *simple = dynamic_cast<QGraphicsSimpleTextItem *>(item);
                simple && simple->text() == text)
                return simple;
        return nullptr;
    }
    static QStringList labels(const QWidget &widget)
    {
        QStringList texts;
        for (QGraphicsItem *item : sceneOf(widget)->items())
            if (const auto *simple = dynamic_cast<QGraphicsSimpleTextItem *>(item))
                texts << simple->text();
        // Sorted as text and not by length: "100 m" comes before "1000 m", since a blank sorts
        // ahead of a digit.
        texts.sort();
        return texts;
    }
    // The solid lines on the cable (y = 0), as (start, end) pairs sorted by start.
    static QList<QPair<double, double>> segments(const QWidget &widget)
    {
        QList<QPair<double, double>> found;
        // Both ends have to lie at y = 0, which leaves out the end ticks, as these run from 5 to
        // -5.
        for (QGraphicsItem *item : sceneOf(widget)->items())
            if (const auto *line = dynamic_cast<QGraphicsLineItem *>(item);
                line && line->line().y1() == 0.0 && line->line().y2() == 0.0)
                found << qMakePair(line->line().x1(), line->line().x2());
        std::sort(found.begin(), found.end());
        return found;
    }
    static QPushButton *modifyButton(const QWidget &widget)
    {
        return widget.findChild<QPushButton *>(QStringLiteral("btnModifyCableJoints"));
    }
    // Opens the joints table as the operator does; null when none opens.
    static JointsEditor *openEditor(const QWidget &widget)
    {
        // The editor is looked up as a descendant of the core widget, though it is shown in a
        // window that the tests resize and close separately.
        QTest::mouseClick(modifyButton(widget), Qt::LeftButton);
        JointsEditor *editor = nullptr;
        Testing::WaitUntil(
            [&] {
                editor = widget.findChild<JointsEditor *>();
                return editor && editor->isVisible();
            },
            cWaitMilliseconds);
        return editor;
    }
    // Types the text into the offset cell of the row and confirms it.
    static void typeOffset(JointsEditor *editor, const int row, const QString &text)
    {
        auto *table = editor->findChild<QTableWidget *>(QStringLiteral("listElements"));
        ASSERT_TRUE(table);
        // Column 1 holds the offset. Column 0 is the hidden row number and column 4 the comment.
        table->setCurrentCell(row, 1);
        QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("btnEdit")),
                          Qt::LeftButton);
        // A QPointer turns null when the line edit is deleted, so no dangling pointer is left if
        // the table replaces the cell's editor while the test polls.
        QPointer<QLineEdit> line;
        ASSERT_TRUE(Testing::WaitUntil(
            [&] { return (line = table->findChild<QLineEdit *>()) && line->isVisible(); },
            cWaitMilliseconds));
        // Selecting everything first makes the typed text replace the old offset instead of being
        // added to it.
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
    }
    static QColor offsetBackground(JointsEditor *editor, const int row)
    {
        const auto *table = editor->findChild<QTableWidget *>(QStringLiteral("listElements"));
        return table->item(row, 1)->background().color();
    }
    // The unmarked cell to compare the offset cell with. Taking it from the same row keeps the
    // tests free of a fixed colour, so they hold for different palettes and row shadings.
    static QColor commentBackground(JointsEditor *editor, const int row)
    {
        const auto *table = editor->findChild<QTableWidget *>(QStringLiteral("listElements"));
        return table->item(row, 4)->background().color();
    }
};

TEST_F(CableCoreWidgetTest, CoreWithoutJointsIsOneLineWithTicksAndTheEndLabels)
{
    const auto widget = shownCore(Core(QStringLiteral("L1"), {}), 1000.0, true);
    const double width = viewWidth(*widget);
    EXPECT_EQ(segments(*widget), (QList<QPair<double, double>>{{0.0, width}}));
    int ticks = 0;
    for (QGraphicsItem *item : sceneOf(*widget)->items())
        if (const auto *line = dynamic_cast<QGraphicsLineItem *>(item);
            line && line->line().y1() == 5.0 && line->line().y2() == -5.0)
            ticks += (line->line().x1() == 0.0 || line->line().x1() == width) ? 1 : 100;
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(labels(*widget), (QStringList{"0 m", "1000 m"}));
    const QGraphicsSimpleTextItem *zero = label(*widget, QStringLiteral("0 m"));
    // The start label ends 5 pixels left of the line, so its width is added to its position; the
    // end label begins 5 pixels right of the line and needs its position alone.
    EXPECT_DOUBLE_EQ(zero->x() + zero->boundingRect().width(), -5.0);
    EXPECT_DOUBLE_EQ(label(*widget, QStringLiteral("1000 m"))->x(), width + 5.0);
    EXPECT_TRUE(modifyButton(*widget)->isVisible());
    widgetScreenshot(*widget, QStringLiteral("CableCoreWithoutJoints"));
}

TEST_F(CableCoreWidgetTest, CableWithoutLengthDrawsNothing)
{
    // The scale is width divided by length, which has no meaning for a length of zero or less. The
    // core does have a joint, so an empty scene is owed to the length and not to a lack of things
    // to draw.
    for (const double length : {0.0, -20.0}) {
        SCOPED_TRACE(length);
        const auto widget = shownCore(Core(QStringLiteral("L1"), {100.0}), length, true);
        EXPECT_TRUE(sceneOf(*widget)->items().isEmpty());
    }
}

TEST_F(CableCoreWidgetTest, JointsAreGapsInListOrderAndCollidingLabelsMoveDownInStepsOfTen)
{
    // 2000 m lies beyond the cable and is left out; 0 m is drawn as it comes.
    const auto widget =
        shownCore(Core(QStringLiteral("L2"), {500.0, 505.0, 2000.0, 100.0, 0.0}), 1000.0, false);
    const double scale = viewWidth(*widget) / 1000.0;
    // Joints fall on whole pixels, and each leaves a gap of one pixel to either side. At a width
    // of 400, 500 m would be drawn at 200 and 505 m at 202.
    const auto at = [scale](const double offset) { return double(qRound(offset * scale)); };
    // The line runs from joint to joint in list order: 0 to 500, 500 to 505, 505 to 100, 100 to 0
    // and 0 to the end. Two pieces therefore run backwards, and the joint at 2000 m leaves no gap.
    // The expected pairs stand in the order of their starts, not in drawing order.
    EXPECT_EQ(segments(*widget),
              (QList<QPair<double, double>>{{0.0, at(500.0) - 1.0},
                                            {at(0.0) + 1.0, viewWidth(*widget)},
                                            {at(100.0) + 1.0, at(0.0) - 1.0},
                                            {at(500.0) + 1.0, at(505.0) - 1.0},
                                            {at(505.0) + 1.0, at(100.0) - 1.0}}));
    // "0 m" appears twice, once for the start of the cable and once for the joint at 0.
    EXPECT_EQ(labels(*widget), (QStringList{"0 m", "0 m", "100 m", "1000 m", "500 m", "505 m"}));

    const QGraphicsSimpleTextItem *first = label(*widget, QStringLiteral("500 m"));
    const QGraphicsSimpleTextItem *close = label(*widget, QStringLiteral("505 m"));
    const QGraphicsSimpleTextItem *far = label(*widget, QStringLiteral("100 m"));
    ASSERT_TRUE(first && close && far);
    EXPECT_DOUBLE_EQ(first->y(), 20.0);
    EXPECT_DOUBLE_EQ(far->y(), 20.0) << "a label that is free keeps its first place";
    EXPECT_GT(close->y(), 20.0);
    // The label may move down by more than one step, depending on its height, but only by whole
    // steps of ten.
    EXPECT_DOUBLE_EQ(std::fmod(close->y() - 20.0, 10.0), 0.0);
    EXPECT_FALSE(close->collidesWithItem(first));
    // One step less and the label would still lie on the first one or its leader.
    QGraphicsSimpleTextItem probe(close->text());
    // Collisions are found only among items of the same scene, so the probe has to join it before
    // it is asked.
    sceneOf(*widget)->addItem(&probe);
    probe.setPos(close->x(), close->y() - 10.0);
    EXPECT_FALSE(probe.collidingItems().isEmpty());
    // The scene took ownership of the probe, which lives on the stack; removing it gives the
    // ownership back and keeps it out of the screenshot below.
    sceneOf(*widget)->removeItem(&probe);

    EXPECT_FALSE(modifyButton(*widget)->isVisible()) << "read-only, as in the report";
    // The button is hidden, so the slot is called by name instead. The slot itself has to refuse a
    // read-only core, not just its button.
    QMetaObject::invokeMethod(widget.get(), "on_btnModifyCableJoints_clicked");
    EXPECT_FALSE(widget->findChild<JointsEditor *>());
    widgetScreenshot(*widget, QStringLiteral("CableCoreLabels"));
}

TEST_F(CableCoreWidgetTest, InvalidOffsetsAreMarkedAndOnlyValidEditsRedraw)
{
    const auto widget = shownCore(Core(QStringLiteral("L1"), {300.0}), 1000.0, true);
    QSignalSpy saved(widget.get(), &CableCoreWidget::cableCoreChanged);
    JointsEditor *editor = openEditor(*widget);
    ASSERT_TRUE(editor);

    // Beyond the end, at the start and at the end: an edited offset has to lie strictly between 0
    // and the cable length. The drawing is more lenient and shows a joint at 0 if the core comes
    // with one.
    for (const char *invalid : {"1200", "0", "1000"}) {
        SCOPED_TRACE(invalid);
        typeOffset(editor, 0, QString::fromLatin1(invalid));
        ASSERT_TRUE(Testing::WaitUntil(
            [&] { return editor->getDisplayFlag(JointsEditor::InvalidValue); }, cWaitMilliseconds));
        EXPECT_NE(offsetBackground(editor, 0), commentBackground(editor, 0))
            << "the offset cell is marked";
        EXPECT_TRUE(label(*widget, QStringLiteral("300 m"))) << "the drawing stays";
    }
    // A valid offset has to undo everything the invalid ones did: the flag, the marked cell and
    // the held-back drawing.
    typeOffset(editor, 0, QStringLiteral("450"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return label(*widget, QStringLiteral("450 m")); },
                                   cWaitMilliseconds));
    EXPECT_FALSE(editor->getDisplayFlag(JointsEditor::InvalidValue));
    EXPECT_EQ(offsetBackground(editor, 0), commentBackground(editor, 0));
    // The drawing has changed by now, so this separates the redraw, which follows each valid edit,
    // from the signal, which waits for the save.
    EXPECT_TRUE(saved.isEmpty()) << "editing alone announces nothing";
}

TEST_F(CableCoreWidgetTest, SaveAnnouncesTheEditedCoreOnceAndClosingRedrawsTheStoredJoints)
{
    const auto widget = shownCore(Core(QStringLiteral("L3"), {300.0}), 1000.0, true);
    QSignalSpy saved(widget.get(), &CableCoreWidget::cableCoreChanged);
    JointsEditor *editor = openEditor(*widget);
    ASSERT_TRUE(editor);
    // A new row is numbered by the table's count.
    auto *table = editor->findChild<QTableWidget *>(QStringLiteral("listElements"));
    table->setCurrentCell(0, 1);
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("btnAdd")), Qt::LeftButton);
    ASSERT_EQ(table->rowCount(), 2);
    // The number is read from the item, as its column is hidden from the operator.
    EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("2"));
    EXPECT_TRUE(table->isColumnHidden(0));
    typeOffset(editor, 1, QStringLiteral("800"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return label(*widget, QStringLiteral("800 m")); },
                                   cWaitMilliseconds));
    auto *container = widget->findChild<CommonDRELM::Widgets::ModificationContainerWidget *>();
    ASSERT_TRUE(container);
    widgetScreenshot(*editor->window(), QStringLiteral("CableCoreJointsEditor"));
    QTest::mouseClick(container->findChild<QPushButton *>(QStringLiteral("btnSave")),
                      Qt::LeftButton);
    // Checked without a wait, so the signal has to be emitted while the click is being handled.
    ASSERT_EQ(saved.count(), 1);
    const auto core = saved.first().first().value<CableCoreV1>();
    // The name was not edited and must come through the save unchanged, as the signal carries the
    // whole core and not just its joints.
    EXPECT_EQ(core.get(QStringLiteral("Name")).toString(), QStringLiteral("L3"));
    EXPECT_EQ(JointOffsets(core), (QList<double>{300.0, 800.0}));

    // Edited again and closed without save: nothing announced, the saved joints drawn again.
    editor = openEditor(*widget);
    ASSERT_TRUE(editor);
    typeOffset(editor, 0, QStringLiteral("150"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return label(*widget, QStringLiteral("150 m")); },
                                   cWaitMilliseconds));
    QTest::keyClick(editor->window(), Qt::Key_Escape);
    // Both halves are needed: the stored offset is back and the discarded one is gone.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return label(*widget, QStringLiteral("300 m")) && !label(*widget, "150 m"); },
        cWaitMilliseconds));
    // The core given to the widget had the joint at 300 m alone. The label at 800 m thus proves
    // that closing falls back to the last saved joints and not to the initial ones.
    EXPECT_TRUE(label(*widget, QStringLiteral("800 m")));
    EXPECT_EQ(saved.count(), 1);
}

// The operator adds a joint row and resizes the window before typing into it: the row stays.
TEST_F(CableCoreWidgetTest, AnAddedJointRowSurvivesAResize)
{
    const auto widget = shownCore(Core(QStringLiteral("L1"), {300.0}), 1000.0, true);
    JointsEditor *editor = openEditor(*widget);
    ASSERT_TRUE(editor);
    auto *table = editor->findChild<QTableWidget *>(QStringLiteral("listElements"));
    table->setCurrentCell(0, 1);
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("btnAdd")), Qt::LeftButton);
    ASSERT_EQ(table->rowCount(), 2);
    QWidget *window = editor->window();
    // The window is resized first and the editor itself after it, each followed by a round of
    // events so that the resize is handled before the rows are counted.
    window->resize(window->size() + QSize(120, 60));
    QCoreApplication::processEvents();
    editor->resize(editor->size() - QSize(10, 10));
    QCoreApplication::processEvents();
    EXPECT_EQ(table->rowCount(), 2);
    // Counting the rows is not enough: the kept row must still take an offset and pass it on to
    // the drawing.
    typeOffset(editor, 1, QStringLiteral("700"));
    EXPECT_TRUE(Testing::WaitUntil([&] { return label(*widget, QStringLiteral("700 m")); },
                                   cWaitMilliseconds));
    widgetScreenshot(*window, QStringLiteral("CableCoreJointAddedAndResized"));
}

} // namespace
} // namespace AnalysisWidgetTests
