/*
 * Shows the operator what a report will contain and how its generation goes, and passes a press of
 * the generate button on as a signal. setInformationSource() reads the analysed test, creates the
 * location and tester widgets and hands the section identifiers of the measure mode to
 * setSectionIds(), which fills the stack from the pages registered before. Caption, progress,
 * result text and file path are pushed in through setters while a report is made. Two flags, one
 * for progress and one for the result, together decide whether the result area is visible.
 */
#include "ReportGeneratorEditorFormWidget.h"

#include "ReportInformationSource.h"
#include "utils.h"

#include "ui_ReportGeneratorEditorFormWidget.h"

#include <Analysis/DacAnalysisContextVisitor.h>

#include <CommonDRELM/DataEntryDisplayWidget.h>
#include <CommonDRELM/DataEntryRegisterFactory.h>

#include <Shared/Logging/Log.h>

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace ReportGeneration {

namespace {

// The display widget of the entry's type, or the generic one with the title and icon.
QWidget *CreateReportEntryDisplayWidget(const CommonDRELM::DataEntryConstPtr &entry,
                                        const ReportInformationSource &source,
                                        const QString &testKey, QWidget *parent,
                                        const std::function<QString()> &title,
                                        const QString &iconPath)
{
    // A register made for the entry's type takes precedence; title and iconPath then go unused.
    // The title is a function, not a text, so that it is translated anew at each call.
    const auto entryRegister =
        CommonDRELM::DataEntryRegisterFactorySingleton::getInstance()->createRegister(entry);
    if (entryRegister)
        return entryRegister->createEntryDisplayWidget(source.getContext(), testKey, parent);
    return CommonDRELM::DataEntry::CreateEntryDisplayWidget(
        source.getContext(), entry, parent, title, [] { return QString(); },
        [iconPath] { return QIcon(iconPath); });
}

// Clearing the pointer at once matters because deleteLater() destroys the widget only when control
// is back in the event loop. Until then the QPointer would still be set, and
// setInformationSource() would insert the old widget again when the new test has no location.
void DiscardReportEntryDisplayWidget(QPointer<QWidget> &widget)
{
    if (!widget)
        return;
    widget->close();
    widget->deleteLater();
    widget.clear();
}

} // namespace

// Only stores the source; the location, the tester and the section pages appear once
// setInformationSource() is called.
ReportGeneratorEditorFormWidget::ReportGeneratorEditorFormWidget(
    ReportInformationSource *informationSource, QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslate(); })
    , informationSource(informationSource)
    , ui(std::make_unique<Ui::ReportGeneratorEditorFormWidget>())
    , urlOpener([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    // setupUi() also connects the on_<object>_<signal> slots by name, so
    // on_btnOpenReport_clicked() and on_btnOpenReportInExplorer_clicked() need no connect() here.
    // Renaming such a slot or its button breaks the connection without a compile error.
    ui->setupUi(this);
    ui->previewButton->hide();
    // Signal to signal: the click is forwarded as generateReport() and nothing is handled here.
    connect(ui->generateButton, &QPushButton::clicked, this,
            &ReportGeneratorEditorFormWidget::generateReport);
    connect(ui->btnSelectPrevSectionEditor, &QToolButton::clicked, this,
            &ReportGeneratorEditorFormWidget::onSelectPrevSectionEditorButtonClicked);
    connect(ui->btnSelectNextSectionEditor, &QToolButton::clicked, this,
            &ReportGeneratorEditorFormWidget::onSelectNextSectionEditorButtonClicked);
    // Both flags start as false, which hides the result area.
    setGenerationFinished(false);
    setGenerationRunning(false);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
ReportGeneratorEditorFormWidget::~ReportGeneratorEditorFormWidget() = default;

void ReportGeneratorEditorFormWidget::retranslate()
{
    if (ui)
        ui->retranslateUi(this);
}

void ReportGeneratorEditorFormWidget::addSectionEditorFormWidget(const QString &sectionId,
                                                                 QWidget *page)
{
    if (sectionPages.contains(sectionId))
        MODULE_LOG().warning() << "ReportGeneratorEditorFormWidget::addSectionEditorFormWidget() "
                                  "widget for identification="
                               << sectionId
                               << " is available in mapping, the widget will be overwritten in "
                                  "mapping";
    // Registering does not show the page; it enters the stack at the next setSectionIds(). The map
    // holds QPointers, so a page deleted elsewhere reads as null and is skipped there.
    sectionPages.insert(sectionId, page);
}

void ReportGeneratorEditorFormWidget::setInformationSource(ReportInformationSource *source)
{
    informationSource = source;
    DiscardReportEntryDisplayWidget(locationWidget);
    // A null source gives a null visitor, so after the return below the source can be
    // dereferenced.
    const auto visitor = source ? source->getAnalysisVisitor() : nullptr;
    if (!visitor) {
        MODULE_LOG().warning()
            << "ReportGeneratorEditorFormWidget::setInformationSource() failed to get analysis "
               "visitor";
        return;
    }
    const auto context = visitor->getAnalysisContext();
    const Analysis::DacTestContent content =
        context ? context->getTestContent() : Analysis::DacTestContent();
    const QString testKey = context ? context->getTestInformation().getTestUuid() : QString();
    QHBoxLayout *row = ui->horizontalLayoutTestInformation;

    if (!content.isMissing(Analysis::DacTestContent::Location)) {
        locationWidget = CreateReportEntryDisplayWidget(
            std::make_shared<const CommonDRELM::Entries::Location::LocationV1>(
                content.getLocation()),
            *source, testKey, this, [] { return tr("Location"); },
            QStringLiteral(":/CommonDRELM/Entries/Location/map.png"));
    }
    if (locationWidget)
        row->insertWidget(0, locationWidget);

    DiscardReportEntryDisplayWidget(testerWidget);
    if (!content.isMissing(Analysis::DacTestContent::Tester)) {
        testerWidget = CreateReportEntryDisplayWidget(
            std::make_shared<const CommonDRELM::Entries::Person::PersonV1>(content.getTester()),
            *source, testKey, this, [] { return tr("Tester"); },
            QStringLiteral(":/CommonDRELM/Entries/Person/name.png"));
        // With the location at index 0 the tester goes to index 1, right behind it; an empty row
        // takes it at index 0.
        if (testerWidget)
            row->insertWidget(row->count() > 0 ? 1 : 0, testerWidget);
    }

    // Pages have to be registered by now: a section without one is logged and left out.
    setSectionIds(utils::GetSectionIds(*source));
}

void ReportGeneratorEditorFormWidget::setSectionIds(const QStringList &sectionIds)
{
    QStackedWidget *stack = ui->sectionEditorStackedWidget;
    // removeWidget() does not delete a page, so the same pages can be added again below in another
    // order.
    for (const QPointer<QWidget> &page : qAsConst(sectionPages))
        if (page)
            stack->removeWidget(page);
    for (const QString &id : sectionIds) {
        const QPointer<QWidget> page = sectionPages.value(id);
        if (!page) {
            MODULE_LOG().warning()
                << "ReportGeneratorEditorFormWidget::setInformationSource() no widget for section "
                   "id="
                << id << " available";
            continue;
        }
        stack->addWidget(page);
    }
    // Counts pages, not identifiers: seven sections of which one has no page give the range 0 to 6
    // if the stack holds nothing else.
    ui->generationProgressBar->setRange(0, stack->count());
}

QStackedWidget *ReportGeneratorEditorFormWidget::getSectionEditorContainer() const
{
    return ui->sectionEditorStackedWidget;
}

void ReportGeneratorEditorFormWidget::setSectionCaption(const QString &text)
{
    ui->lblSectionName->setText(text);
    // repaint() draws at once instead of waiting for the event loop, so the new caption shows even
    // while the caller keeps the GUI thread busy.
    ui->lblSectionName->repaint();
}

// Hides the area only if no result is requested. Example: running(true), finished(true),
// running(false) leaves the area visible on the file operations page, because resultRequested is
// still set when progress ends.
void ReportGeneratorEditorFormWidget::setGenerationRunning(bool running)
{
    progressRequested = running;
    if (!resultRequested)
        ui->generatorInfoStackWidget->setVisible(running);
    if (running)
        ui->generatorInfoStackWidget->setCurrentWidget(ui->progressIfnformationPage);
}

// Mirror of setGenerationRunning(): a pending progress request keeps the area visible when the
// result is withdrawn.
void ReportGeneratorEditorFormWidget::setGenerationFinished(bool finished)
{
    resultRequested = finished;
    if (!progressRequested)
        ui->generatorInfoStackWidget->setVisible(finished);
    if (finished)
        ui->generatorInfoStackWidget->setCurrentWidget(ui->fileOperationsPage);
}

int ReportGeneratorEditorFormWidget::getProgressValue() const
{
    return ui->generationProgressBar->value();
}

void ReportGeneratorEditorFormWidget::setProgressValue(int value)
{
    // QProgressBar ignores a value outside its range, so setSectionIds() has to set the range
    // first.
    ui->generationProgressBar->setValue(value);
}

void ReportGeneratorEditorFormWidget::getProgressRange(int &minimum, int &maximum) const
{
    minimum = ui->generationProgressBar->minimum();
    maximum = ui->generationProgressBar->maximum();
}

void ReportGeneratorEditorFormWidget::setResultText(const QString &text)
{
    ui->lblGenerationSuccess->setText(text);
}

void ReportGeneratorEditorFormWidget::setReportFilePath(const QString &path)
{
    reportFilePath = path;
    // Without a path there is no folder to show. The button that opens the report is not hidden
    // here; its slot checks the path itself.
    ui->btnOpenReportInExplorer->setVisible(!path.isEmpty());
}

void ReportGeneratorEditorFormWidget::onSelectPrevSectionEditorButtonClicked()
{
    QStackedWidget *stack = ui->sectionEditorStackedWidget;
    if (stack->count() == 0)
        return;
    const int index = stack->currentIndex() - 1;
    // Wraps around: from page 0 of 7 the index becomes -1 and page 6 is selected.
    stack->setCurrentIndex(index >= 0 ? index : stack->count() - 1);
}

void ReportGeneratorEditorFormWidget::onSelectNextSectionEditorButtonClicked()
{
    QStackedWidget *stack = ui->sectionEditorStackedWidget;
    if (stack->count() == 0)
        return;
    const int index = stack->currentIndex() + 1;
    // Wraps around: from page 6 of 7 the index becomes 7 and page 0 is selected.
    stack->setCurrentIndex(index < stack->count() ? index : 0);
}

void ReportGeneratorEditorFormWidget::on_btnOpenReportInExplorer_clicked()
{
    // Only the folder has to exist, so it still opens after the report itself was moved or
    // deleted.
    const QDir folder = QFileInfo(reportFilePath).absoluteDir();
    if (folder.exists())
        openLocalFile(folder.absolutePath());
}

void ReportGeneratorEditorFormWidget::on_btnOpenReport_clicked()
{
    // isFile() is false for a missing file and for a folder; the click then does nothing.
    if (!reportFilePath.isEmpty() && QFileInfo(reportFilePath).isFile())
        openLocalFile(reportFilePath);
}

// A desktop without a handler for the file opens nothing: the operator is told where it is.
void ReportGeneratorEditorFormWidget::openLocalFile(const QString &path)
{
    if (urlOpener(QUrl::fromLocalFile(path)))
        return;
    MODULE_LOG().warning()
        << "ReportGeneratorEditorFormWidget::openLocalFile() no program of the desktop opened path="
        << path;
    // Replaces the text set by setResultText(), as both use the same label.
    ui->lblGenerationSuccess->setText(
        tr("No program of the desktop could open %1").arg(QDir::toNativeSeparators(path)));
}

void ReportGeneratorEditorFormWidget::closeEvent(QCloseEvent *event)
{
    Shared::Localization::TranslatableWidget::closeEvent(event);
    // Both flags have to be reset, since either one alone would keep the result area visible when
    // the panel is opened again.
    setGenerationFinished(false);
    setGenerationRunning(false);
}

} // namespace ReportGeneration
