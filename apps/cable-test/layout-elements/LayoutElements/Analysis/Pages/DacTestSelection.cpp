/*
 * Browses folders for measurement files, loads the chosen one and lists its tests with a preview.
 * Activating a file finds or creates its loader in loaders and makes its path currentFile; the
 * loader's signals then move swTests from the progress page to the list or an error page, building
 * a missing index on the way. The loading slots do not know their sender and look the loader up
 * through currentFile, which is why navigation is switched off while progress is reported.
 * Starting an analysis writes a request with the entry's data to a view attribute.
 */
#include "DacTestSelection.h"

#include "DacMeasurementsFileSystemModel.h"
#include "LayoutElements/Analysis/Views/AnalysisViews.h"
#include "LayoutElements/Analysis/Widgets/DacTestInformationWidget.h"
#include "PageIdentifiers.h"
#include "ui_DacTestSelection.h"

#include <Analysis/DacAnalysisContext.h>
#include <Analysis/DacTestFileLoader.h>
#include <Tasks/DacAnalysisRequestHandlerTask.h>

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Entries/Test/MetaInformationV1.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Helpers/Helpers.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/Conversion/TimeValueConverter.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QListView>
#include <QListWidget>
#include <QToolButton>

#include <algorithm>

namespace TestNames = CommonDRELM::Entries::Test::TestPropertyNames;

namespace LayoutElements::Analysis {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacTestSelection>
    TestSelectionRegistration({QString::fromLatin1(PageIdentifiers::DacTestSelection)});

const char TestSelectionContext[] = "DacTestSelection";
// The computer level of the file views on this platform.
const QString TestSelectionComputerLevel = QStringLiteral("/");

// The values are page indexes of swTests and have to follow the order of the pages in the form.
enum TestSelectionPage {
    NoSelectionPage = 0,
    DisplayTestsPage = 1,
    ScanPendingPage = 2,
    EmptyFilePage = 3,
    InvalidFilePage = 4,
    InconsistentFilePage = 5
};

} // namespace

DacTestSelection::DacTestSelection(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                   const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(context)
    , ui(std::make_unique<::Ui::DacTestSelection>())
    , dataFolder(*this)
    , model(std::make_unique<DacMeasurementsFileSystemModel>())
{
    ui->setupUi(this);
    ui->lblFileDamaged->hide();
    connect(ui->lwFiles, &QListView::clicked, this,
            &DacTestSelection::onFilesystemElementActivated);
}

DacTestSelection::~DacTestSelection()
{
    // A loader still working can no longer reach the element.
    for (const auto &loader : qAsConst(loaders))
        loader->disconnect(this);
}

// The SHA3-256 of the key in hex: one key gives the same 64 characters each time, whatever
// characters it holds itself.
QString DacTestSelection::RequestId(const QString &testKey)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(testKey.toUtf8(), QCryptographicHash::Sha3_256).toHex());
}

// Activates a file only when the option dac-analysis-file names one: /data/run.tdac opens /data,
// makes the file current and loads it. Otherwise the data folder shows and no test is loaded.
void DacTestSelection::initializeUi()
{
    ui->swTests->setCurrentIndex(NoSelectionPage);
    dataFolder.follow(this, [this](const QString &folder) { onDataFolderChanged(folder); });

    const QString folder = dataFolder.existing();
    ui->lblDataPath->setText(folder);
    QString startFolder = QFileInfo(folder).absoluteFilePath();
    QString rememberedFile = dataFolder.commandLineFile(QStringLiteral("dac-analysis-file"));
    // The option may also name a folder, so a path that is not a file is dropped here.
    if (!QFileInfo(rememberedFile).isFile())
        rememberedFile.clear();
    else
        startFolder = QFileInfo(rememberedFile).absolutePath();

    model->sort(0, Qt::AscendingOrder);
    model->setFilter(QDir::AllEntries | QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    // The name filters apply to files, not folders. By default QFileSystemModel disables files
    // that do not match instead of hiding them, and onFilesystemElementActivated relies on that
    // state to ignore them.
    model->setNameFilters({QStringLiteral("*.%1").arg(QStringLiteral("tdac")),
                           QStringLiteral("*.%1").arg(QStringLiteral("db"))});
    model->setRootPath(QString());
    ui->lwFiles->setModel(model.get());
    ui->lwFiles->setRootIndex(folderIndex(startFolder));
    if (!rememberedFile.isEmpty()) {
        const QModelIndex index = model->index(rememberedFile);
        ui->lwFiles->setCurrentIndex(index);
        onFilesystemElementActivated(index);
        // Needed when the activation returned early, as it does for a disabled entry, and did not
        // show the position.
        updateCurrentPosition(index);
    }
}

void DacTestSelection::onDataFolderChanged(const QString &folder)
{
    ui->lblDataPath->setText(folder);
    openFolder(folder);
}

void DacTestSelection::openFolder(const QString &folder)
{
    const QModelIndex index = folderIndex(folder);
    ui->lwFiles->setRootIndex(index);
    onFilesystemElementActivated(index);
}

// An empty or missing folder leads to the computer level: a deleted /data/old gives "/".
QModelIndex DacTestSelection::folderIndex(const QString &folder) const
{
    const QFileInfo info(folder);
    return model->index(info.isDir() ? info.absoluteFilePath() : TestSelectionComputerLevel);
}

// The label shows the path shortened in the middle, the tool tip the full one. An invalid index
// gives an empty path and a null icon, so both labels are cleared.
void DacTestSelection::updateCurrentPosition(const QModelIndex &index)
{
    const QString path = model->filePath(index);
    ui->lblCurrentFile->setText(ui->lblCurrentFile->fontMetrics().elidedText(
        path, Qt::ElideMiddle, ui->lblCurrentFile->contentsRect().width()));
    ui->lblCurrentFile->setToolTip(path);
    const QIcon icon = model->fileIcon(index);
    QList<QSize> sizes = icon.availableSizes();
    const QSize wanted = ui->lblCurrentIcon->minimumSize();
    if (sizes.isEmpty()) {
        ui->lblCurrentIcon->setPixmap(QPixmap());
        return;
    }
    if (sizes.contains(wanted)) {
        ui->lblCurrentIcon->setPixmap(icon.pixmap(wanted));
        return;
    }
    // Without the wanted size the image with the largest area is scaled to fit. For 16x16 and
    // 48x48 with 32x32 wanted, the areas are 256 and 2304, so the 48x48 image is scaled down.
    std::stable_sort(sizes.begin(), sizes.end(), [](const QSize &a, const QSize &b) {
        return a.width() * a.height() < b.width() * b.height();
    });
    ui->lblCurrentIcon->setPixmap(
        icon.pixmap(sizes.last()).scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// While the view and the folder buttons are off the user cannot choose another file, so
// currentFile keeps naming the one whose progress is shown.
void DacTestSelection::setNavigationEnabled(const bool enabled)
{
    ui->lwFiles->setEnabled(enabled);
    for (QToolButton *button : {ui->buttonFolderUp, ui->buttonFolderDefault, ui->buttonFolderHome,
                                ui->buttonFolderDesktop})
        button->setEnabled(enabled);
}

// Null until a file was activated.
std::shared_ptr<::Analysis::DacTestFileLoader> DacTestSelection::currentLoader() const
{
    return loaders.value(currentFile);
}

void DacTestSelection::onFilesystemElementActivated(QModelIndex index)
{
    ui->swTests->setCurrentIndex(NoSelectionPage);
    if (!index.isValid())
        return;
    if (model->isDir(index)) {
        updateCurrentPosition(index);
        ui->buttonFolderUp->setEnabled(true);
        ui->lwFiles->setRootIndex(index);
        return;
    }
    if (!(model->flags(index) & Qt::ItemIsEnabled))
        return;
    updateCurrentPosition(index);
    const QFileInfo info = model->fileInfo(index);
    const QString path = info.absoluteFilePath();
    // One loader is kept per absolute path and connected just once, on creation. Activating the
    // file again reuses it, so a slot does not run twice for one signal.
    auto loader = loaders.value(path);
    if (!loader) {
        loader = std::make_shared<::Analysis::DacTestFileLoader>();
        using Loader = ::Analysis::DacTestFileLoader;
        connect(loader.get(), &Loader::fileLoadingProgress, this,
                &DacTestSelection::onLoadingProgress);
        connect(loader.get(), &Loader::fileLoadingFinished, this,
                &DacTestSelection::onLoadingFinished);
        connect(loader.get(), &Loader::indexBuildingProgress, this,
                &DacTestSelection::onIndexBuildingProgress);
        connect(loader.get(), &Loader::indexBuildingFinished, this,
                &DacTestSelection::onIndexBuildingFinished);
        // Damage found after the load is shown when it is found.
        connect(loader->getTestFile().get(), &::Analysis::DacTestFile::damageChanged, this,
                [this, path] {
                    // Loaders of files opened earlier stay in the map, and their damage must not
                    // change the notes of the current file.
                    if (path == currentFile)
                        showFileNotes();
                });
        loaders.insert(path, loader);
    }
    loader->setFile(info);
    // Set before the load starts, because the slots find the loader through it.
    currentFile = path;
    // When startLoading returns false, the page does not wait for the finished signal but shows
    // the loader's present status at once.
    if (!loader->startLoading())
        onLoadingFinished();
}

// Each report locks navigation again; onLoadingFinished unlocks it. Without a loader the range
// falls back to 0 to 100.
void DacTestSelection::onLoadingProgress(int progress)
{
    ui->swTests->setCurrentIndex(ScanPendingPage);
    setNavigationEnabled(false);
    const auto loader = currentLoader();
    ui->pbScanProgress->setValue(progress);
    ui->pbScanProgress->setMaximum(loader ? loader->getLoadingProgressMaximum() : 100);
    ui->pbScanProgress->setMinimum(loader ? loader->getLoadingProgressMinimum() : 0);
}

// Picks the page for the loader's status. It is also called directly, so it cannot count on
// progress having been shown before. A missing loader is treated as failed.
void DacTestSelection::onLoadingFinished()
{
    setNavigationEnabled(true);
    ui->swTests->setCurrentIndex(DisplayTestsPage);
    const auto loader = currentLoader();
    const int status =
        loader ? int(loader->getStatus()) : int(::Analysis::DacTestFileLoader::Failed);
    const bool noEntries = loader ? loader->isTimeDataMissing() : true;
    // Called before the switch, so the notes are updated for each outcome, an invalid file
    // included.
    showFileNotes();
    switch (status) {
    case ::Analysis::DacTestFileLoader::Ready:
        fillTestList();
        break;
    // The loader cannot be null here, as that case became Failed above. buildIndex returns the
    // bar's maximum, and navigation stays off until onIndexBuildingFinished.
    case ::Analysis::DacTestFileLoader::IndexMissing:
        ui->swTests->setCurrentIndex(ScanPendingPage);
        setNavigationEnabled(false);
        ui->pbScanProgress->setMaximum(loader->buildIndex());
        break;
    // A file without tests counts as empty only if its time data is missing too; otherwise the
    // list page shows.
    case ::Analysis::DacTestFileLoader::NoTests:
        if (noEntries)
            ui->swTests->setCurrentIndex(EmptyFilePage);
        else
            fillTestList();
        break;
    default:
        ui->swTests->setCurrentIndex(InvalidFilePage);
        break;
    }
}

// The two notes are independent and may both appear, one per line; with neither the label is
// hidden.
void DacTestSelection::showFileNotes()
{
    const auto loader = currentLoader();
    // The operator sees that the file is damaged and what was found, whatever it still shows.
    const QString damage = loader ? loader->getTestFile()->getDamage() : QString();
    QStringList notes;
    if (loader && loader->getTestFile()->isLeftOpen())
        notes << QCoreApplication::translate(TestSelectionContext,
                                             "This file was not closed: it is shown read-only with "
                                             "every shot it holds, and made whole when a "
                                             "measurement opens it again.");
    if (!damage.isEmpty())
        notes << QCoreApplication::translate(TestSelectionContext,
                                             "This file is damaged, what it shows may be "
                                             "incomplete: %1")
                     .arg(damage);
    ui->lblFileDamaged->setText(notes.join(QLatin1Char('\n')));
    ui->lblFileDamaged->setVisible(!notes.isEmpty());
}

void DacTestSelection::onIndexBuildingProgress(int progress)
{
    ui->pbScanProgress->setValue(progress);
}

// Activates the file again, which takes it through startLoading once more and picks the page for
// the status it has after the index build.
void DacTestSelection::onIndexBuildingFinished()
{
    setNavigationEnabled(true);
    ui->pbScanProgress->setValue(ui->pbScanProgress->maximum());
    onFilesystemElementActivated(ui->lwFiles->currentIndex());
}

// Rebuilds the list and the preview for the current file. Without a file or a loader the list
// stays empty and the page without a selection shows.
void DacTestSelection::fillTestList()
{
    dropPreview();
    ui->swTestInformation->hide();
    ui->swTests->setCurrentIndex(NoSelectionPage);
    ui->lwTestsFoundInFile->clear();
    const auto loader = currentLoader();
    if (currentFile.isEmpty() || !loader)
        return;
    ui->swTests->setCurrentIndex(DisplayTestsPage);

    const auto testFile = loader->getTestFile();
    // Numbered in the order of their start, the same in every run: ties go by the test's uuid.
    QList<QPair<QDateTime, ::Analysis::DacTestInformation>> tests;
    for (const ::Analysis::DacTestInformation &test : testFile->getTestInformations()) {
        // Skipped before the numbering, so the shown numbers run without gaps.
        if (test.isIncomplete())
            continue;
        tests.append({test.getTestEntry()->value(TestNames::MetaData).created(), test});
    }
    std::sort(tests.begin(), tests.end(), [](const auto &a, const auto &b) {
        if (a.first != b.first)
            return a.first < b.first;
        return a.second.getTestUuid() < b.second.getTestUuid();
    });
    QList<QListWidgetItem *> items;
    int number = 0;
    for (const auto &[created, test] : qAsConst(tests)) {
        const ::Analysis::DacTestDataInformation data =
            testFile->getTestDataInformation(test.getTestUuid());
        const int shots = data.getShotCount();
        // The fourth placeholder exists only in the text with shots, so its argument is added
        // under the same condition: a second test with 5 shots starts with "#2:" and ends in "with
        // 5 shots", one without shots ends after the date.
        QString text =
            shots < 1
                ? QCoreApplication::translate(TestSelectionContext, "#%1: %2 on %3")
                : QCoreApplication::translate(TestSelectionContext, "#%1: %2 on %3 with %4 shots");
        const QString mode = test.getTestEntry()->value(TestNames::MeasureMode);
        CommonDRELM::DAC::DacEnumerationValueInfo modeInfo;
        // The call fills modeInfo, so it has to stay ahead of the translator test. If either
        // fails, the stored mode string shows as it is.
        const QString modeText = CommonDRELM::DAC::utils::ConvertStringToDacDeviceModeInfo(
                                     mode, modeInfo, CommonDRELM::DAC::LongDacString) &&
                                         modeInfo.translator
                                     ? modeInfo.translator()
                                     : mode;
        text = text.arg(++number).arg(modeText).arg(
            Utilities::Conversion::TimeValueConverter::ConvertDateTimeToString(
                created, Shared::Conversion::DateTime::SystemLocaleShortFormatting, QString()));
        if (shots > 0)
            text = text.arg(shots);
        auto *item = new QListWidgetItem(text);
        item->setToolTip(text);
        item->setSizeHint(QSize(32, 32));
        // The entry carries what the preview and the analysis request need, so neither handler
        // looks the test up again.
        item->setData(PageIdentifiers::TestInformationRole, QVariant::fromValue(test));
        item->setData(PageIdentifiers::TestDataInformationRole, QVariant::fromValue(data));
        item->setData(PageIdentifiers::CreationTimeRole, created);
        items << item;
    }
    for (QListWidgetItem *item : qAsConst(items))
        ui->lwTestsFoundInFile->addItem(item);
    ui->lblTestsFoundInFile->setText(
        QCoreApplication::translate(TestSelectionContext, "Found %1 measurements in this file")
            .arg(testFile->getTestCount()));
    if (ui->lwTestsFoundInFile->count() > 0) {
        ui->lwTestsFoundInFile->setCurrentRow(0);
        // setCurrentRow does not emit itemClicked, so the slot is called directly to build the
        // first preview.
        on_lwTestsFoundInFile_itemClicked(ui->lwTestsFoundInFile->currentItem());
    }
}

// Deletion is deferred, so the widget is hidden and taken out of the layout first; otherwise it
// would stand beside its successor for a while. With the pointer reset, a second call changes
// nothing.
void DacTestSelection::dropPreview()
{
    // Out of sight at once; its context goes with it.
    if (previewWidget) {
        previewWidget->hide();
        ui->horizontalLayoutAnalysis->removeWidget(previewWidget);
        previewWidget->deleteLater();
    }
    previewWidget = nullptr;
}

// Loads the entry's test into a new context on each click and replaces the preview.
void DacTestSelection::on_lwTestsFoundInFile_itemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    const auto test =
        item->data(PageIdentifiers::TestInformationRole).value<::Analysis::DacTestInformation>();
    const auto data = item->data(PageIdentifiers::TestDataInformationRole)
                          .value<::Analysis::DacTestDataInformation>();
    auto analysis = std::make_shared<::Analysis::DacAnalysisContext>(getContext(), nullptr);
    // Reading the test runs no events: what of it still loads is awaited by the context, which
    // goes with the preview.
    const bool loaded = analysis->loadTest(test, data);
    ui->swTestInformation->show();
    // Done before the result is checked, so a failed load does not leave the former test's preview
    // standing.
    dropPreview();
    if (!loaded) {
        ui->swTestInformation->setCurrentWidget(ui->pageInvalidTest);
        return;
    }
    previewWidget = new Widgets::DacTestInformationWidget(analysis, this);
    ui->horizontalLayoutAnalysis->addWidget(previewWidget);
    // A test without data can be previewed, but its analysis cannot be started.
    ui->btnStartAnalysis->setEnabled(!analysis->isTestDataEmpty());
    ui->swTestInformation->setCurrentWidget(ui->pageTestInformation);
}

void DacTestSelection::on_btnStartAnalysis_clicked()
{
    // The list's current entry, which the keyboard may have moved away from the preview: the
    // request handler opens nothing for a test that does not load.
    const QListWidgetItem *current = ui->lwTestsFoundInFile->currentItem();
    if (!current)
        return;
    Tasks::DacAnalysisRequestHandlerTask::Request request;
    request.testInformation =
        current->data(PageIdentifiers::TestInformationRole).value<::Analysis::DacTestInformation>();
    request.testDataInformation = current->data(PageIdentifiers::TestDataInformationRole)
                                      .value<::Analysis::DacTestDataInformation>();
    // Derived from the test's uuid, so asking for the same test again gives the same reference.
    request.reference = RequestId(request.testInformation.getTestUuid());
    WriteViewAttribute(
        getAttributePath(Shared::GuiContexts::Modules,
                         QStringList{QStringLiteral("dac"), QStringLiteral("analysis"),
                                     QStringLiteral("request")}),
        QVariant::fromValue(request));
}

// Goes to the parent, /data/old to /data, through the usual activation, which enables the button
// again. At "/" cdUp fails, the computer level shows and the button stays off until another step
// enables it.
void DacTestSelection::on_buttonFolderUp_clicked()
{
    ui->buttonFolderUp->setEnabled(false);
    ui->lwFiles->clearSelection();
    const QString root = model->filePath(ui->lwFiles->rootIndex());
    QDir folder(root);
    // The root of the file system has no parent.
    if (!root.isEmpty() && folder.cdUp()) {
        // The branch for the computer level sets the root path to "/"; it is emptied again when
        // the user moves up from a folder.
        if (!model->rootPath().isEmpty())
            model->setRootPath(QString());
        const QModelIndex parent = model->index(folder.absolutePath());
        ui->lwFiles->setRootIndex(parent);
        model->sort(0, Qt::AscendingOrder);
        onFilesystemElementActivated(parent);
        return;
    }
    model->setRootPath(TestSelectionComputerLevel);
    ui->lwFiles->setRootIndex(model->index(TestSelectionComputerLevel));
    model->sort(0, Qt::AscendingOrder);
}

// Uses the checked folder, so an empty or outdated setting opens the default one.
void DacTestSelection::on_buttonFolderDefault_clicked()
{
    openFolder(dataFolder.existing());
}

void DacTestSelection::on_buttonFolderHome_clicked()
{
    openFolder(Shared::GetStandardLocationForType(QStandardPaths::HomeLocation));
}

void DacTestSelection::on_buttonFolderDesktop_clicked()
{
    openFolder(Shared::GetStandardLocationForType(QStandardPaths::DesktopLocation));
}

void DacTestSelection::retranslateUi()
{
    ui->retranslateUi(this);
    ui->lblDataPath->setText(dataFolder.stored());
    updateCurrentPosition(ui->lwFiles->currentIndex());
}

// The shortened path depends on the label's width, so it is worked out again after the base class
// has handled the resize.
void DacTestSelection::resizeEvent(QResizeEvent *event)
{
    Shared::Layout::LayoutElementWidget::resizeEvent(event);
    updateCurrentPosition(ui->lwFiles->currentIndex());
}

} // namespace LayoutElements::Analysis
