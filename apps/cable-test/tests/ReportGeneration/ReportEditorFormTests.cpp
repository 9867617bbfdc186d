/*
 * Drives the report editor form like an operator, by mouse clicks and typed keys, and checks what
 * its child widgets, signals and log messages show. Pages are registered per section id first and
 * put into the stack afterwards by setSectionIds(), so registration alone shows nothing. The
 * fixture builds a new form for each test and writes each page's id into its editor, which lets a
 * test read off which page is current. The result area depends on two separate states, generation
 * running and generation finished. Opening files goes through a replaceable function, so no
 * desktop program is started.
 */
#include <ReportGeneration/AbstractSectionGeneratorEditorFormWidget.h>
#include <ReportGeneration/ReportGeneratorEditorFormWidget.h>
#include <RichTextEditor/MRichTextEdit.h>

#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>
#include <Testing/Screenshot.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace ReportTests {
namespace {

using ReportGeneration::ReportGeneratorEditorFormWidget;

// Searches the whole widget tree by type and object name, so renaming a widget of the form breaks
// the tests that ask for it. A miss is recorded with its name before the null pointer is returned.
template<typename T> T *Child(QWidget *form, const char *name)
{
    T *child = form->findChild<T *>(QLatin1String(name));
    EXPECT_TRUE(child) << name;
    return child;
}

void Screenshot(QWidget *widget, const QString &name)
{
    EXPECT_TRUE(Testing::SaveScreenshot(*widget, QStringLiteral("PellwickReportTests"), name));
}

// Holds the form and, by id, the pages registered through addPages(). The hash owns nothing: tests
// that add pages also delete them.
class ReportEditorForm : public ::testing::Test
{
protected:
    // A fixed size gives the saved screenshot the same layout on each run.
    ReportEditorForm() : form(nullptr, nullptr) { form.resize(543, 291); }

    // Registers a page per id whose editor holds the id as text.
    void addPages(const QStringList &ids)
    {
        for (const QString &id : ids) {
            auto *page = new ReportGeneration::AbstractSectionGeneratorEditorFormWidget(nullptr);
            // The id doubles as the page's content, which is what currentId() reads back.
            page->getEditor()->setHtml(id);
            pages.insert(id, page);
            form.addSectionEditorFormWidget(id, page);
        }
    }
    // Empty when the stack has no current page, since qobject_cast of a null pointer gives null.
    QString currentId() const
    {
        auto *page = qobject_cast<ReportGeneration::AbstractSectionGeneratorEditorFormWidget *>(
            form.getSectionEditorContainer()->currentWidget());
        return page ? page->getEditor()->toPlainText() : QString();
    }
    QWidget *resultArea() { return Child<QStackedWidget>(&form, "generatorInfoStackWidget"); }

    ReportGeneratorEditorFormWidget form;
    QHash<QString, QWidget *> pages;
};

TEST_F(ReportEditorForm, BuildsTheDesignedForm)
{
    EXPECT_EQ(form.objectName(),
              QStringLiteral("ReportGeneration__ReportGeneratorEditorFormWidget"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Report Generation"));
    EXPECT_EQ(Child<QLabel>(&form, "lblOverview")->text(), QStringLiteral("Report Details"));
    EXPECT_EQ(Child<QLabel>(&form, "lblConfigureComments")->text(),
              QStringLiteral("Report Comments"));
    EXPECT_EQ(Child<QToolButton>(&form, "btnSelectPrevSectionEditor")->property("subStyle"),
              QStringLiteral("flat24IconStyle"));
    EXPECT_EQ(Child<QPushButton>(&form, "generateButton")->text(), QStringLiteral("Generate"));
    // The form is not shown in this test, where isVisible() would be false for each child;
    // isHidden() is asked instead.
    EXPECT_TRUE(Child<QPushButton>(&form, "previewButton")->isHidden());
    EXPECT_TRUE(resultArea()->isHidden());
    EXPECT_EQ(
        Child<QStackedWidget>(&form, "generatorInfoStackWidget")->currentWidget()->objectName(),
        QStringLiteral("fileOperationsPage"));

    // Both signals are watched, so that a click on one button that also set off the other action
    // would be noticed.
    QSignalSpy generate(&form, &ReportGeneratorEditorFormWidget::generateReport);
    QSignalSpy preview(&form, &ReportGeneratorEditorFormWidget::generatePreview);
    QTest::mouseClick(Child<QPushButton>(&form, "generateButton"), Qt::LeftButton);
    EXPECT_EQ(generate.count(), 1);
    EXPECT_EQ(preview.count(), 0);
    // Hidden, and nothing follows a click on it.
    QTest::mouseClick(Child<QPushButton>(&form, "previewButton"), Qt::LeftButton);
    EXPECT_EQ(generate.count(), 1);
    EXPECT_EQ(preview.count(), 0);
}

// Four pages are registered and four ids asked for, but pdTestResult has no page and dfAnalysis is
// not asked for, which leaves three pages in the stack and a progress range of 0 to 3.
TEST_F(ReportEditorForm, SectionPagesFollowTheGivenOrderAndNavigationWraps)
{
    addPages({QStringLiteral("testSetup"), QStringLiteral("conclusion"), QStringLiteral("appendix"),
              QStringLiteral("dfAnalysis")});
    Testing::LogCapture capture;
    form.setSectionIds({QStringLiteral("testSetup"), QStringLiteral("pdTestResult"),
                        QStringLiteral("conclusion"), QStringLiteral("appendix")});
    EXPECT_TRUE(capture.contains(QStringLiteral(
        "ReportGeneratorEditorFormWidget::setInformationSource() no widget for section "
        "id=pdTestResult available")));
    QStackedWidget *stack = form.getSectionEditorContainer();
    ASSERT_EQ(stack->count(), 3);
    int minimum = -1, maximum = -1;
    form.getProgressRange(minimum, maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 3);
    EXPECT_EQ(currentId(), QStringLiteral("testSetup"));

    QToolButton *next = Child<QToolButton>(&form, "btnSelectNextSectionEditor");
    QToolButton *previous = Child<QToolButton>(&form, "btnSelectPrevSectionEditor");
    // From the first of three pages, back wraps to index 2 and forward returns to 0; two more
    // steps reach 2 again and a third wraps to 0.
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(currentId(), QStringLiteral("appendix"));
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(currentId(), QStringLiteral("testSetup"));
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(currentId(), QStringLiteral("appendix"));
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(currentId(), QStringLiteral("testSetup"));

    // Another order: pages out of it stay registered, out of the stack, and alive.
    form.setSectionIds({QStringLiteral("dfAnalysis"), QStringLiteral("testSetup")});
    ASSERT_EQ(stack->count(), 2);
    EXPECT_EQ(stack->widget(0), pages.value(QStringLiteral("dfAnalysis")));
    EXPECT_EQ(stack->widget(1), pages.value(QStringLiteral("testSetup")));
    // conclusion was taken out of the stack by the order before; that it comes back shows that its
    // registration outlived this.
    form.setSectionIds({QStringLiteral("conclusion")});
    EXPECT_EQ(stack->widget(0), pages.value(QStringLiteral("conclusion")));

    // With no pages there is nothing to wrap to. The clicks must leave the index at -1; an index
    // computed modulo the page count would divide by zero here.
    form.setSectionIds({});
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(stack->currentIndex(), -1);
    // Also covers the pages that the last orders left out of the stack.
    qDeleteAll(pages);
}

TEST_F(ReportEditorForm, SecondPageForASectionReplacesTheFirst)
{
    addPages({QStringLiteral("conclusion")});
    Testing::LogCapture capture;
    // Handed to the form directly rather than through addPages(), so the hash still maps
    // conclusion to the first page.
    auto *second = new ReportGeneration::AbstractSectionGeneratorEditorFormWidget(nullptr);
    form.addSectionEditorFormWidget(QStringLiteral("conclusion"), second);
    EXPECT_TRUE(capture.contains(QStringLiteral(
        "ReportGeneratorEditorFormWidget::addSectionEditorFormWidget() widget for "
        "identification=conclusion is available in mapping, the widget will be overwritten in "
        "mapping")));
    form.setSectionIds({QStringLiteral("conclusion")});
    EXPECT_EQ(form.getSectionEditorContainer()->widget(0), second);
    // Replacing a page does not delete it, so the first one is deleted here. The second sits in
    // the stack and goes with the form as its child.
    delete pages.value(QStringLiteral("conclusion"));
}

// Walks through the four combinations of the two states. The area is visible while at least one is
// set, and the page is that of the state set last: running alone shows progress, finished on top
// of it shows the file operations, and clearing both hides the area but leaves that page current.
TEST_F(ReportEditorForm, ResultAreaShowsThePageRequestedLastWhileEitherIsRequested)
{
    // isVisible() is true only when all ancestors are shown too, so the form has to be on screen.
    form.show();
    QStackedWidget *area = Child<QStackedWidget>(&form, "generatorInfoStackWidget");
    const struct
    {
        bool running;
        bool finished;
        bool visible;
        const char *page;
    } steps[] = {
        {true, false, true, "progressIfnformationPage"},
        {true, true, true, "fileOperationsPage"},
        {false, true, true, "fileOperationsPage"},
        {false, false, false, "fileOperationsPage"},
    };
    bool running = false;
    for (const auto &step : steps) {
        // The running state is set on a change only, while the finished state is set in each step.
        // The third step thus repeats finished=true, which must not change the page.
        if (step.running != running)
            form.setGenerationRunning(step.running);
        running = step.running;
        form.setGenerationFinished(step.finished);
        EXPECT_EQ(area->isVisible(), step.visible) << step.page;
        EXPECT_EQ(area->currentWidget()->objectName(), QLatin1String(step.page));
    }
    form.setGenerationRunning(true);
    form.setProgressValue(2);
    EXPECT_EQ(form.getProgressValue(), 2);
    // The order of a real end of generation: finished is set before running is cleared, so the
    // area stays visible throughout.
    form.setGenerationFinished(true);
    form.setGenerationRunning(false);
    form.setResultText(QStringLiteral("Generation of PDF x.pdf succeeded!"));
    EXPECT_EQ(Child<QLabel>(&form, "lblGenerationSuccess")->text(),
              QStringLiteral("Generation of PDF x.pdf succeeded!"));
    EXPECT_TRUE(area->isVisible());
    form.close();
    // Closing the window does not by itself mark a child as hidden, so this checks that the form
    // hides the area explicitly.
    EXPECT_TRUE(area->isHidden());
}

TEST_F(ReportEditorForm, OpenButtonsPassFileUrlsToTheOpener)
{
    QTemporaryDir folder;
    QList<QUrl> opened;
    // Stands in for the desktop: notes each URL and reports success.
    form.setUrlOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    QPushButton *open = Child<QPushButton>(&form, "btnOpenReport");
    QPushButton *explorer = Child<QPushButton>(&form, "btnOpenReportInExplorer");
    const QString report = folder.filePath(QStringLiteral("DAC Test Report DAC002.pdf"));

    form.setReportFilePath(report); // no file there yet
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());

    // The path is not set again after the file is made, so the click must look for the file at
    // that moment and not when the path was set.
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QTest::mouseClick(open, Qt::LeftButton);
    QTest::mouseClick(explorer, Qt::LeftButton);
    // The first button passes the report itself, the second the folder that contains it, both as
    // file URLs; the blanks in the file name must survive the conversion.
    EXPECT_EQ(opened, QList<QUrl>({QUrl::fromLocalFile(report),
                                   QUrl::fromLocalFile(QDir(folder.path()).absolutePath())}));

    // Without a path the folder button disappears, while the open button stays.
    form.setReportFilePath(QString());
    EXPECT_TRUE(explorer->isHidden());
    EXPECT_FALSE(open->isHidden());
}

// A desktop without a program for the file leaves the operator a message, not silence.
TEST_F(ReportEditorForm, AFileNoProgramOpensIsReportedWithItsPath)
{
    QTemporaryDir folder;
    const QString report = folder.filePath(QStringLiteral("DAC Test Report DAC002.pdf"));
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // An opener that returns false reports that nothing opened the file.
    form.setUrlOpener([](const QUrl &) { return false; });
    form.setReportFilePath(report);
    auto *result = Child<QLabel>(&form, "lblGenerationSuccess");
    // A success text is put in place first, to show that the failure replaces it.
    form.setResultText(QStringLiteral("Generation of PDF DAC Test Report DAC002.pdf succeeded!"));
    Testing::LogCapture capture;
    QTest::mouseClick(Child<QPushButton>(&form, "btnOpenReport"), Qt::LeftButton);
    // The label shows the path with the platform's separators. The log check below stops at
    // "path=" because the temporary folder differs from run to run.
    EXPECT_EQ(result->text(), QStringLiteral("No program of the desktop could open %1")
                                  .arg(QDir::toNativeSeparators(report)));
    EXPECT_TRUE(capture.contains(QStringLiteral("ReportGeneratorEditorFormWidget::openLocalFile() "
                                                "no program of the desktop opened path=")));
}

TEST_F(ReportEditorForm, TypedCommentIsReadAsHtml)
{
    addPages({QStringLiteral("conclusion")});
    form.setSectionIds({QStringLiteral("conclusion")});
    form.setSectionCaption(QStringLiteral("Section 1 of 1: Conclusion"));
    form.show();
    auto *page = static_cast<ReportGeneration::AbstractSectionGeneratorEditorFormWidget *>(
        pages.value(QStringLiteral("conclusion")));
    QTextEdit *edit = page->getEditor()->textEdit();
    // Removes the id that addPages() wrote into the editor.
    edit->clear();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("Cable ok, "));
    // With nothing selected the button switches the format of what is typed next, so it is clicked
    // once before and once after the word to make only "recheck" bold.
    QTest::mouseClick(page->findChild<QToolButton *>(QStringLiteral("btnBold")), Qt::LeftButton);
    QTest::keyClicks(edit, QStringLiteral("recheck"));
    QTest::mouseClick(page->findChild<QToolButton *>(QStringLiteral("btnBold")), Qt::LeftButton);
    // Clicked after typing: the paragraph already written becomes the list item.
    QTest::mouseClick(page->findChild<QToolButton *>(QStringLiteral("btnBulletList")),
                      Qt::LeftButton);

    const QString html = page->getCommentHtml();
    EXPECT_TRUE(html.contains(QStringLiteral("Cable ok, "))) << html.toStdString();
    // Bold may be written as weight 600 or 700, and the span must hold exactly the one word.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("font-weight:[67]00;\">recheck</span>"))
                    .match(html)
                    .hasMatch())
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<ul"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("font-weight:600;\">Cable")));
    Screenshot(&form, QStringLiteral("ReportEditorFormComment"));
    delete page;
}

} // namespace
} // namespace ReportTests
