/*
 * Drives the screenshot tool in two ways: through its widget in a complete diagram, and through
 * its provider on a bare plot. The widget tests click the destination button, let a helper answer
 * the save dialog, then check the written file, the status label and the clipboard. Settings reach
 * the attributes with a delay, so the tests wait for a value before they rely on it. The dialog
 * helper has to exist before the click that opens the dialog. The provider test needs no dialog;
 * it follows the returned ids, the log and one attribute while containers are merged and
 * subtracted.
 */
#include "ToolDiagram.h"

#include <Series/CurveData.h>
#include <ToolsProvider/PlotScreenShotProvider.h>
#include <Widgets/PlotScreenShotWidget.h>

#include <Shared/Diagrams/Specification/SeriesDataExportSpecification.h>
#include <Shared/Diagrams/Specification/ToolContainerSpecificiation.h>

#include "Testing/LogCapture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <qwt_plot_curve.h>

#include <gtest/gtest.h>

namespace SorvindTests {
namespace {

using SorvindTesting::AnsweredSaveDialog;
using SorvindTesting::PathOf;
using SorvindTesting::ToolDiagram;

// A diagram with a drawn curve and the screenshot tool, its edit widget open in the panel.
struct ScreenShotDiagram : ToolDiagram
{
    // Stays null when the settings panel does not open or holds no such widget. The accessors
    // below dereference it unchecked, so a test asserts it first.
    Widgets::PlotScreenShotWidget *widget = nullptr;

    // Hands the base a callback that fills the table and returns the tool's JSON, and fixed axes
    // of 0 to 10 and 0 to 100. The remaining steps need the finished diagram: title, loaded
    // samples, replot, and then the panel with the widget.
    explicit ScreenShotDiagram(const QString &name)
        : ToolDiagram(
              name,
              [](ToolDiagram &self) {
                  // Six numbers make three samples, which is the count the wait below looks for.
                  self.published.table->setSamples({0.0, 10.0, 5.0, 90.0, 10.0, 30.0}, 1);
                  // The axis starts excluded, so a picture covers the canvas alone until a test
                  // ticks the box.
                  return QJsonObject{{"plot_screen_shot", SorvindTesting::JsonObjectFromText(R"(
                      {"include_axis": false, "title": {"default": "Shot"}})")}};
              },
              {}, SorvindTesting::JsonObjectFromText(R"({
                  "bottom": {"enable_axis": true, "domain": "numeric", "scalings": ["linear"],
                             "provider": ["fixed"],
                             "options": {"fixed_minimum": "0", "fixed_maximum": "10"}},
                  "left": {"enable_axis": true, "domain": "numeric", "scalings": ["linear"],
                           "provider": ["fixed"],
                           "options": {"fixed_minimum": "0", "fixed_maximum": "100"}}})"))
    {
        // SVG files carry this text as their title, and the file test reads it back.
        if (QwtPlot *shown = plot())
            shown->setTitle("Screen shot");
        // The curve is drawn once its samples are loaded.
        static_cast<void>(Testing::WaitUntil([this] {
            for (auto *item : plot()->itemList(QwtPlotItem::Rtti_PlotCurve)) {
                // A curve may hold another kind of series data, for which the cast gives null;
                // such a curve does not end the wait.
                auto *data =
                    dynamic_cast<Series::CurveData *>(static_cast<QwtPlotCurve *>(item)->data());
                if (data && data->getRawSampleCount() == 3)
                    return true;
            }
            return false;
        }));
        plot()->replot();
        auto *panel = SorvindTesting::OpenSettingsPanel(*this);
        // Leaves the widget null, which the tests report through their own assertion.
        if (!panel)
            return;
        // The tool's page, chosen as the user does.
        for (auto *page : panel->findChildren<QPushButton *>()) {
            if (page->text() == "Screenshot")
                QTest::mouseClick(page, Qt::LeftButton);
        }
        // Searched after the click, so that a widget made on opening the page is found too.
        widget = panel->findChild<Widgets::PlotScreenShotWidget *>();
    }
    QToolButton *button() const { return widget->findChild<QToolButton *>("btnCreateScreenShot"); }
    QCheckBox *includeAxis() const { return widget->findChild<QCheckBox *>("chkIncludeAxis"); }
    QLabel *status() const { return widget->findChild<QLabel *>("lblStatus"); }
    // Reads the attribute afresh at each call, so it can be polled until a late write has arrived.
    QString exportFolder() const
    {
        return SorvindTesting::Read(PathOf(published.context, 0,
                                           {"modules", "diagrams", "settings", "export_directory"}))
            .toString();
    }
    // Picks a destination from the button's menu as the user does.
    void choose(const QString &text)
    {
        // Entries are matched by their visible text. A text that is not in the menu triggers
        // nothing, so a caller has to check the button's text afterwards.
        for (QAction *action : button()->menu()->actions()) {
            if (action->text() == text)
                action->trigger();
        }
    }
    // Ticks or unticks "Include Axis" by clicking it.
    void setIncludeAxis(bool include)
    {
        // A click toggles the box. Without this comparison, asking for true on a ticked box would
        // untick it.
        if (includeAxis()->isChecked() != include)
            SorvindTesting::ClickBox(includeAxis());
    }
};

// Non-white pixels: the picture shows the plot, not an empty page.
int PaintedPixels(const QImage &image)
{
    // A null image has no rows or columns and gives 0, so a picture that could not be read fails
    // the same check as a blank one. The colour comparison includes alpha, which means that a
    // transparent pixel counts as painted.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
    }
    return count;
}

// Finds a title that stands directly below the svg element. The markers for an unreadable file and
// invalid XML differ from the empty result for a missing title, so a failed comparison shows which
// case occurred.
QString SvgTitle(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("title"))
            return xml.readElementText();
        // The svg element is entered by not skipping it; other elements are passed over whole. In
        // svg, g, title the g is skipped together with its title, and the search goes on with the
        // next sibling of g.
        if (xml.name() != QLatin1String("svg"))
            xml.skipCurrentElement();
    }
    return xml.hasError() ? QStringLiteral("<invalid>") : QString();
}

// All rows share one diagram, so the box and the export folder carry over from row to row. The
// order of the rows therefore matters: the first dialog starts in the default folder, the later
// ones in the folder of the row before.
TEST(PlotScreenShot, SavesTheCanvasOrTheWholePlotInTheFormatOfTheTypedName)
{
    ScreenShotDiagram test("shot_files");
    ASSERT_TRUE(test.diagram);
    ASSERT_NE(test.widget, nullptr);
    EXPECT_EQ(test.button()->text(), "Save to File");
    // The empty folder attribute became the default folder, made in the documents.
    const QString defaults = QDir(test.home.path()).filePath("Documents/Diagram Exports");
    // Written at update point 15: the write returns before the value is stored.
    EXPECT_TRUE(Testing::WaitUntil([&] { return test.exportFolder() == defaults; }));
    EXPECT_TRUE(QFileInfo(defaults).isDir());
    EXPECT_TRUE(test.widget->isVisible());
    SorvindTesting::SaveShot(test.widget->window(), "plot-screen-shot");

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QSize canvas = test.plot()->canvas()->size();
    const QSize whole = test.plot()->size();
    // Were both sizes equal, the size checks below could not tell a canvas picture from one of the
    // whole plot.
    ASSERT_NE(canvas, whole);
    const struct
    {
        // The name given to the dialog. It differs from the file on disk where no suffix was
        // typed: "shot" is stored as "shot.png".
        const char *typed;
        bool includeAxis;
        const char *file;
        // The name Qt's image reader reports, hence "jpeg" for a .jpg file. The value "svg"
        // selects the other branch of checks.
        const char *format;
        QSize size;
    } rows[] = {
        // One switch of the box: its attribute's notifications arrive late, in order.
        {"shot", false, "shot.png", "png", canvas},
        {"canvas.svg", false, "canvas.svg", "svg", canvas},
        {"whole.jpg", true, "whole.jpg", "jpeg", whole},
        {"whole.svg", true, "whole.svg", "svg", whole},
    };
    QStringList starts;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        test.setIncludeAxis(row.includeAxis);
        // Both the stored attribute and the box must show the row's value before the button is
        // pressed, or the picture could still be taken with the setting of the previous row.
        ASSERT_TRUE(Testing::WaitUntil([&] {
            return SorvindTesting::Read(test.toolPath(
                       {"plot_screen_shot", "plot_screen_shot", "include_axis_enabled"})) ==
                       QVariant(row.includeAxis) &&
                   test.includeAxis()->isChecked() == row.includeAxis;
        }));
        // Made anew for each row, so starts() adds just that row's dialog to the list. The click
        // returns after the save has ended, and the file can be read straight away.
        AnsweredSaveDialog dialog([&] { return folder.filePath(row.typed); });
        QTest::mouseClick(test.button(), Qt::LeftButton);
        starts << dialog.starts();
        const QString path = folder.filePath(row.file);
        if (QByteArray(row.format) == "svg") {
            QSvgRenderer svg(path);
            ASSERT_TRUE(svg.isValid());
            // The view box has to begin at the origin and match the widget's size, so one SVG unit
            // stands for one widget pixel.
            EXPECT_EQ(svg.viewBox(), QRect(QPoint(0, 0), row.size));
            EXPECT_EQ(SvgTitle(path), "Screen shot");
        } else {
            // No format is passed in, so the reader works it out from the file itself, and a wrong
            // encoding behind the right suffix shows up.
            QImageReader reader(path);
            EXPECT_EQ(reader.format(), QByteArray(row.format));
            const QImage image = reader.read();
            EXPECT_EQ(image.size(), row.size);
            EXPECT_GT(PaintedPixels(image), 0);
        }
        // The label is for failures; a successful save leaves it hidden.
        EXPECT_TRUE(test.status()->isHidden());
        // The next row's dialog starts in this folder, so the late write has to arrive before the
        // loop goes on.
        EXPECT_TRUE(Testing::WaitUntil([&] { return test.exportFolder() == folder.path(); }));
    }
    // One file per row: no extra file, such as a bare "shot" beside "shot.png", was left behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 4);
    // Each dialog starts where the last picture went.
    EXPECT_EQ(starts, (QStringList{defaults, folder.path(), folder.path(), folder.path()}));
}

// Three ways to fail, one after the other on the same diagram: a format that cannot be written, a
// target that is a directory, and a parent folder that does not exist. A failure must show a
// reason, log the path and leave no file.
TEST(PlotScreenShot, FailedSavesAreReportedAndAnUpperCaseSvgSuffixIsNoSvg)
{
    ScreenShotDiagram test("shot_failures");
    ASSERT_TRUE(test.diagram);
    ASSERT_NE(test.widget, nullptr);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A directory with the name of a picture: the suffix is acceptable, but the path cannot be
    // opened for writing.
    ASSERT_TRUE(QDir(folder.path()).mkpath("taken.png"));
    const struct
    {
        const char *typed;
        // A fragment of the shown text, since the full message may hold more than this.
        const char *reason;
    } rows[] = {
        // No image writer knows "SVG" as a suffix, and SVG is written for "svg" only.
        {"a.SVG", "Unsupported image format"},
        {"taken.png", "directory"},
        {"missing/b.png", "No such file"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        const QString path = QDir::cleanPath(folder.filePath(row.typed));
        // Hidden by hand, so that a label left visible by the previous row cannot pass for this
        // row's report.
        test.status()->hide();
        // A new capture per row ties the logged path to this save.
        Testing::LogCapture capture;
        AnsweredSaveDialog dialog([&] { return folder.filePath(row.typed); });
        QTest::mouseClick(test.button(), Qt::LeftButton);
        EXPECT_FALSE(test.status()->isHidden());
        EXPECT_TRUE(test.status()->text().contains(row.reason))
            << test.status()->text().toStdString();
        EXPECT_TRUE(capture.contains(path));
        // Asks for a file rather than for existence, because the directory "taken.png" does exist.
        EXPECT_FALSE(QFileInfo(path).isFile());
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 0);
}

TEST(PlotScreenShot, ClipboardTakesTheCanvasUntilALanguageChangeSelectsTheFileAgain)
{
    ScreenShotDiagram test("shot_clipboard");
    ASSERT_TRUE(test.diagram);
    ASSERT_NE(test.widget, nullptr);
    // Emptied first, so the image found later can only come from the click below.
    QGuiApplication::clipboard()->clear();
    test.choose("Save to Clipboard");
    EXPECT_EQ(test.button()->text(), "Save to Clipboard");
    // One helper serves both clicks. It counts no dialog after the clipboard click and exactly one
    // after the file is selected again.
    AnsweredSaveDialog dialog([] { return QString(); });
    QTest::mouseClick(test.button(), Qt::LeftButton);
    const QImage copied = QGuiApplication::clipboard()->image();
    // The box was never ticked here, so the image has the size of the canvas.
    EXPECT_EQ(copied.size(), test.plot()->canvas()->size());
    EXPECT_GT(PaintedPixels(copied), 0);
    EXPECT_TRUE(dialog.starts().isEmpty());

    QEvent change(QEvent::LanguageChange);
    // Sent, not posted: the application object has handled the event when the call returns.
    QCoreApplication::sendEvent(qApp, &change);
    EXPECT_EQ(test.button()->text(), "Save to File");
    QTest::mouseClick(test.button(), Qt::LeftButton);
    EXPECT_EQ(dialog.starts().size(), 1);
}

// The save has to notice, once the dialog returns a name, that its plot no longer exists. It must
// then neither touch the plot nor write the chosen file.
TEST(PlotScreenShot, DiagramReleasedWhileTheDialogIsOpenEndsTheSave)
{
    ScreenShotDiagram test("shot_released");
    ASSERT_TRUE(test.diagram);
    ASSERT_NE(test.widget, nullptr);
    test.setIncludeAxis(true);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Becomes null by itself when the plot is destroyed, which a plain pointer could not show.
    const QPointer<QwtPlot> plot = test.plot();
    // The dialog's event loop runs the diagram's deferred deletion.
    AnsweredSaveDialog dialog([&] {
        test.diagram.reset();
        // Runs the pending deletions at this point, so the plot is gone before the dialog hands
        // back a name. The checks after the click use only the helper, this weak pointer and the
        // folder.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return folder.filePath("late.svg");
    });
    QTest::mouseClick(test.button(), Qt::LeftButton);
    EXPECT_EQ(dialog.starts().size(), 1);
    EXPECT_TRUE(plot.isNull());
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("late.svg")));
}

// One screenshot tool per provider; the warnings tell why a container was refused.
TEST(PlotScreenShotProvider, HoldsOneScreenShotToolAndRefusesOtherContainers)
{
    using Shared::Diagrams::Specification::PlotScreenShotSpecification;
    using Shared::Diagrams::Specification::ToolContainerSpecificiation;
    SorvindTesting::TestPlot plot;
    ToolsProvider::PlotScreenShotProvider provider("plot_screen_shot");
    const auto context = SorvindTesting::NewContext();
    ASSERT_TRUE(provider.initializeToolProvider(context, plot.plot()));
    const auto container = [](ToolContainerSpecificiation::ToolList tools) {
        return std::make_shared<const ToolContainerSpecificiation>(
            tools, ToolContainerSpecificiation::TranslationDefinitions());
    };
    const auto shot = [](bool includeAxis, const QString &id = "plot_screen_shot") {
        return std::make_shared<const PlotScreenShotSpecification>(id, includeAxis, true);
    };
    // Carries the same id as the screenshot tool but has another specification type, so its
    // refusal comes from the type and not from the id.
    const auto other =
        std::make_shared<const Shared::Diagrams::Specification::SeriesDataExportSpecification>(
            "plot_screen_shot");
    const QString includeAxis = PathOf(context, 4, {"plot_screen_shot", "include_axis_enabled"});
    Testing::LogCapture capture;

    // Two tools in one container are refused as a whole: the first is not taken, although it would
    // be accepted alone.
    EXPECT_TRUE(
        provider.mergeToolContainer(container({shot(true), shot(false, "second")})).isEmpty());
    EXPECT_TRUE(capture.contains(
        "PlotScreenShotProvider::mergeToolContainer() the provided container is not valid"));
    EXPECT_TRUE(provider.mergeToolContainer(container({other})).isEmpty());
    EXPECT_TRUE(capture.contains("The given diagram is null or the plot screen shot specification "
                                 "is not valid"));
    EXPECT_FALSE(provider.isValid());
    ASSERT_FALSE(provider.subtractToolContainer(container({other})).isEmpty());

    // Kept in a variable because the same container is subtracted again further down.
    const auto held = container({shot(true)});
    EXPECT_EQ(provider.mergeToolContainer(held), QStringList{"plot_screen_shot"});
    EXPECT_TRUE(provider.isValid());
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return SorvindTesting::Read(includeAxis) == QVariant(true); }));
    // Drops the earlier messages, so the next one found belongs to the second merge.
    capture.clear();
    EXPECT_TRUE(provider.mergeToolContainer(container({shot(false)})).isEmpty());
    EXPECT_TRUE(capture.contains("there already exist an plot screen shot tool"));
    // The refused container asked for false; the value of the tool already held must survive.
    EXPECT_EQ(SorvindTesting::Read(includeAxis), QVariant(true));

    EXPECT_EQ(provider.subtractToolContainer(held), QStringList{"plot_screen_shot"});
    EXPECT_FALSE(provider.isValid());
    // With the first tool removed, the same request that was refused above is accepted, and its
    // false replaces the true left in the attribute.
    EXPECT_EQ(provider.mergeToolContainer(container({shot(false)})),
              QStringList{"plot_screen_shot"});
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return SorvindTesting::Read(includeAxis) == QVariant(false); }));
}

} // namespace
} // namespace SorvindTests
