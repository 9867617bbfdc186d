/*
 * Browses folders, lists the legacy measurement folders found there and imports the selected one
 * in two stages. Activating a folder refills the found list, whose entries carry their import
 * source; the import button hands that source to importLegacyFolder, whose callback ends in
 * finishImport. On success that method writes a request for the shots to the attribute at
 * loadPath, and the progress attribute then drives onProgressValueChanged. The flag importRunning
 * spans both stages, and updateButtons reads it to keep navigation and a second import off.
 */
#include "DacTestImport.h"

#include "ImportIdentifiers.h"
#include "LayoutElements/Analysis/Views/AnalysisViews.h"
#include "ui_DacTestImport.h"

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/NotificationWrapper.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QProgressBar>
#include <QToolButton>

namespace LayoutElements::Analysis {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacTestImport>
    TestImportRegistration({QString::fromLatin1(ImportIdentifiers::DacTestImport)});

const QString TestImportComputerLevel = QStringLiteral("/");

// The texts are looked up under this fixed context name; under another one their translations
// would not be found and the source text would show.
QString TestImportText(const char *text)
{
    return QCoreApplication::translate("DacTestImport", text);
}

} // namespace

// The visitor base is set up before the members, which rely on it: dataFolder takes the page as
// its visitor, and both attribute paths come from getAttributePath.
DacTestImport::DacTestImport(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(context)
    , ui(std::make_unique<::Ui::DacTestImport>())
    , dataFolder(*this)
    , model(std::make_unique<DacImportFileSystemModel>())
    , progressWrapper(
          new Utilities::NotificationWrapper(
              getAttributePath(Shared::GuiContexts::Modules,
                               QStringList{QStringLiteral("dac"), QStringLiteral("import"),
                                           QStringLiteral("progress")}),
              true, false),
          [](Utilities::NotificationWrapper *wrapper) { wrapper->deleteLater(); })
    , loadPath(getAttributePath(
          Shared::GuiContexts::Modules,
          QStringList{QStringLiteral("dac"), QStringLiteral("import"), QStringLiteral("load")}))
{
    // The form connects the slots by their names.
    ui->setupUi(this);
    ui->progressBar->hide();
    connect(ui->lstSearchDirectory, &QListView::clicked, this,
            &DacTestImport::onFilesystemElementActivated);
    // The wrapper is released with deleteLater and can outlive the page for a moment; the guarded
    // pointer drops a value that comes that late.
    const QPointer<DacTestImport> self(this);
    progressWrapper->connectUpdateHandler<QVariant>([self](const QVariant &value) {
        // The conversion changes the variant in place, hence the copy. A value that does not
        // convert becomes an empty document, which counts as ended.
        QVariant converted = value;
        const QJsonDocument progress = converted.convert(QMetaType::QJsonDocument)
                                           ? converted.toJsonDocument()
                                           : QJsonDocument();
        if (self)
            self->onProgressValueChanged(progress);
    });
    progressWrapper->setActive(true);
    updateButtons();
}

// Defined here because the unique_ptr needs the complete form class, which the header only
// declares.
DacTestImport::~DacTestImport() = default;

// Starts in the data folder, or at the path the option dac-import-file names: for /data/old/run
// the view is first rooted at /data/old, then run becomes current and is activated, which searches
// it and makes it the root.
void DacTestImport::initializeUi()
{
    dataFolder.follow(this, [this](const QString &folder) { onDataFolderChanged(folder); });

    const QString folder = dataFolder.existing();
    ui->lblDataPath->setText(folder);
    QString startFolder = QFileInfo(folder).absoluteFilePath();
    QString startPath = startFolder;
    const QString option = dataFolder.commandLineFile(QStringLiteral("dac-import-file"));
    if (!option.isEmpty()) {
        startFolder = QFileInfo(option).absolutePath();
        startPath = option;
    }
    ui->labelResult->hide();
    ui->lblResultingFile->hide();
    model->sort(0, Qt::AscendingOrder);
    model->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    model->setRootPath(QString());
    ui->lstSearchDirectory->setModel(model.get());
    ui->lstSearchDirectory->setRootIndex(model->index(startFolder));
    const QModelIndex start = model->index(startPath);
    ui->lstSearchDirectory->setCurrentIndex(start);
    onFilesystemElementActivated(start);
}

void DacTestImport::onDataFolderChanged(const QString &folder)
{
    ui->lblDataPath->setText(folder);
    const QModelIndex index = model->index(folder);
    ui->lstSearchDirectory->setRootIndex(index);
    onFilesystemElementActivated(index);
}

// Rebuilds the found list for the folder and makes it the root of the view. The list is emptied
// before updateButtons runs, so the import button goes off with the old entries.
void DacTestImport::onFilesystemElementActivated(QModelIndex index)
{
    ui->lstFoundMeasurements->clear();
    updateButtons();
    const auto found = ::Analysis::Import::findLegacyFolders(model->filePath(index));
    for (auto source = found.cbegin(); source != found.cend(); ++source) {
        auto *item = new QListWidgetItem(QFileInfo(source.key()).fileName());
        item->setToolTip(source.key());
        item->setIcon(QIcon(QStringLiteral(":/Pellwick/Resources/tdac.ico")));
        item->setData(ImportIdentifiers::ImportSourceRole, QVariant::fromValue(source.value()));
        ui->lstFoundMeasurements->addItem(item);
    }
    ui->buttonFolderUp->setEnabled(!importRunning);
    ui->lstSearchDirectory->setRootIndex(index);
}

// Derives the button states from importRunning and the current entry, so it has to run after
// either changes. Without a current entry the source is null and the import button is off.
void DacTestImport::updateButtons()
{
    ui->buttonFolderUp->setEnabled(!importRunning);
    ui->buttonFolderDefault->setEnabled(!importRunning);
    const QListWidgetItem *current = ui->lstFoundMeasurements->currentItem();
    const auto source = current ? current->data(ImportIdentifiers::ImportSourceRole)
                                      .value<::Analysis::Import::ImportPropertiesPtr>()
                                : nullptr;
    ui->btnImportSelected->setEnabled(!importRunning && ui->lstFoundMeasurements->count() > 0 &&
                                      source && source->isValid());
}

// Unlocks the page after a failed import. The flag is cleared first because updateButtons reads
// it.
void DacTestImport::leaveImport()
{
    importRunning = false;
    ui->lstSearchDirectory->setEnabled(true);
    ui->lstFoundMeasurements->setEnabled(true);
    updateButtons();
}

// The tool tip holds the full path and the label a version shortened to its width, so the text can
// be worked out again after a resize.
void DacTestImport::showResultFile()
{
    ui->lblResultingFile->setText(ui->lblResultingFile->fontMetrics().elidedText(
        ui->lblResultingFile->toolTip(), Qt::ElideMiddle,
        ui->lblResultingFile->contentsRect().width()));
}

void DacTestImport::on_lstFoundMeasurements_itemSelectionChanged()
{
    updateButtons();
}

// The outcome arrives through the callback, not as a return value. Without a current entry the
// method returns before it locks the page, since nothing would unlock it.
void DacTestImport::on_btnImportSelected_clicked()
{
    ui->labelResult->hide();
    ui->lblResultingFile->hide();
    const QListWidgetItem *current = ui->lstFoundMeasurements->currentItem();
    if (!current)
        return;
    importRunning = true;
    ui->lstSearchDirectory->setEnabled(false);
    ui->lstFoundMeasurements->setEnabled(false);
    updateButtons();

    const auto source = current->data(ImportIdentifiers::ImportSourceRole)
                            .value<::Analysis::Import::ImportPropertiesPtr>();
    // The default stands in only for an empty setting; a stored folder is passed on without a
    // check that it exists.
    QString folder = dataFolder.stored();
    if (folder.isEmpty())
        folder = DacDataFolder::Default();
    // The file's storage loads meanwhile: the bar runs without a value until the import ends.
    ui->progressBar->setRange(0, 0);
    ui->progressBar->show();
    // Kept for the callback, so that finishImport does not depend on the list's current entry.
    const QString sourcePath = source ? source->getPath() : QString();
    ::Analysis::Import::importLegacyFolder(
        source, folder, QDateTime::currentDateTime(), this,
        [this, sourcePath](const ::Analysis::Import::LegacyImportResult &result) {
            finishImport(sourcePath, result);
        },
        storageTimeoutMs);
}

void DacTestImport::finishImport(const QString &sourcePath,
                                 const ::Analysis::Import::LegacyImportResult &result)
{
    ui->progressBar->hide();
    ui->lblResultingFile->setToolTip(result.filePath);
    if (!result.error.isEmpty()) {
        // No shot import for a test that was not stored: the reason instead of the file.
        ui->labelResult->setText(result.error);
        ui->lblResultingFile->setToolTip(QString());
        ui->lblResultingFile->clear();
        ui->labelResult->show();
        leaveImport();
        return;
    }
    // On success the labels stay hidden and the page stays locked; onProgressValueChanged releases
    // both when the progress is complete.
    ui->labelResult->setText(TestImportText("Imported to file:"));
    showResultFile();
    WriteViewAttribute(loadPath, QVariant::fromValue(::Analysis::Import::shotImportRequest(
                                     sourcePath, result.storageName, result.testUuid)));
}

// Adds up the workers' counts and takes equal sums as the end: 10 of 10 and 4 of 20 give 14 of 30,
// still running, while 30 of 30 unlocks the page. Missing numbers count as 0, so an empty document
// gives 0 of 0 and ends as well.
void DacTestImport::onProgressValueChanged(QJsonDocument progress)
{
    int total = 0;
    int value = 0;
    const QJsonObject workers = progress.object();
    for (const QJsonValue &worker : workers) {
        total += worker.toObject().value(QStringLiteral("progress_total")).toInt(0);
        value += worker.toObject().value(QStringLiteral("progress_value")).toInt(0);
    }
    // A maximum above 0 also takes the bar out of the valueless state in which the import started
    // it.
    ui->progressBar->setMaximum(total);
    ui->progressBar->setValue(value);
    const bool ended = total == value;
    // The lock follows the attribute alone, so progress this page did not start locks it too.
    importRunning = !ended;
    ui->progressBar->setVisible(!ended);
    if (ended)
        showResultFile();
    ui->labelResult->setVisible(ended);
    ui->lblResultingFile->setVisible(ended);
    ui->lstSearchDirectory->setEnabled(ended);
    ui->lstFoundMeasurements->setEnabled(ended);
    updateButtons();
}

void DacTestImport::on_buttonFolderDefault_clicked()
{
    ui->lblResultingFile->clear();
    onDataFolderChanged(dataFolder.stored());
}

// Moves to the parent, /data/old to /data, and searches it. At "/" cdUp fails: the computer level
// shows and the button stays off, as no folder is activated there.
void DacTestImport::on_buttonFolderUp_clicked()
{
    ui->buttonFolderUp->setEnabled(false);
    ui->lstSearchDirectory->clearSelection();
    ui->lblResultingFile->clear();
    const QString root = model->filePath(ui->lstSearchDirectory->rootIndex());
    QDir folder(root);
    // The root of the file system has no parent: the computer level shows.
    if (!root.isEmpty() && folder.cdUp()) {
        if (!model->rootPath().isEmpty())
            model->setRootPath(QString());
        const QModelIndex parent = model->index(folder.absolutePath());
        ui->lstSearchDirectory->setRootIndex(parent);
        model->sort(0, Qt::AscendingOrder);
        onFilesystemElementActivated(parent);
        return;
    }
    model->setRootPath(TestImportComputerLevel);
    ui->lstSearchDirectory->setRootIndex(model->index(TestImportComputerLevel));
    model->sort(0, Qt::AscendingOrder);
}

void DacTestImport::retranslateUi()
{
    ui->retranslateUi(this);
    ui->lblDataPath->setText(dataFolder.stored());
}

void DacTestImport::resizeEvent(QResizeEvent *event)
{
    Shared::Layout::LayoutElementWidget::resizeEvent(event);
    showResultFile();
}

} // namespace LayoutElements::Analysis
