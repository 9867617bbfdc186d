/*
 * Lets the user browse folders, lists the legacy measurements found there and imports the selected
 * one into the data folder. Entering a folder goes through onFilesystemElementActivated, which
 * refills the list with items that carry their import source. An import has two stages: the button
 * handler stores the test synchronously, then writes a shot import request to a view attribute,
 * and progress comes back through progressWrapper. The importRunning flag spans both stages and
 * locks the controls; it is released by leaveImport after a failure or by onProgressValueChanged
 * at the end. The constructor builds the widgets and listens for progress, while initializeUi sets
 * up the folder model and the start folder.
 */
#include "DacTestImport.h"

#include "AnalysisLayout/Views/AnalysisViews.h"
#include "ImportIdentifiers.h"

#include <DacUtils/ConfigurationValues.h>

#include <CommonDRELM/CommonHelpers.h>

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace LayoutElements::Analysis {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacTestImport>
    TestImportRegistration({QString::fromLatin1(ImportIdentifiers::DacTestImport)});

// Path whose model index is shown when there is no parent folder left to go up to.
const QString TestImportComputerLevel = QStringLiteral("/");

// Looks the text up in the "DacTestImport" context; without a translation Qt returns the text
// itself.
QString TestImportText(const char *text)
{
    return QCoreApplication::translate("DacTestImport", text);
}

// Creates a label owned by the parent. The object name is always set, while the bold font and the
// 32 by 32 pixel minimum with a picture are optional.
QLabel *TestImportLabel(QWidget *parent, const char *name, const bool bold = false,
                        const char *pixmap = nullptr)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    if (bold) {
        QFont font;
        font.setBold(true);
        label->setFont(font);
    }
    if (pixmap) {
        label->setMinimumSize(32, 32);
        label->setPixmap(QPixmap(QString::fromLatin1(pixmap)));
    }
    return label;
}

QToolButton *TestImportButton(QWidget *parent, const char *name, const char *icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    // A dynamic property, not one declared by QToolButton; style rules can select the button by
    // it.
    button->setProperty("subStyle", QStringLiteral("flat24IconStyle"));
    return button;
}

// Fallback when no usable data folder is configured. Only the path is composed here;
// absoluteFilePath does not create the "DAC Measurements" folder.
QString DefaultImportDataFolder()
{
    return CommonDRELM::GetPublicDocumentsDirectory(QString(), true, true)
        .absoluteFilePath(QStringLiteral("DAC Measurements"));
}

} // namespace

// Keeps pointers to the widgets that the class needs after construction; everything else stays
// local to setupUi. The parent widget owns them all.
struct DacTestImport::Form
{
    QLabel *lblTestDataPathCaption = nullptr;
    QLabel *lblDataPath = nullptr;
    QLabel *labelFoldersCaption = nullptr;
    QToolButton *buttonFolderUp = nullptr;
    QToolButton *buttonFolderDefault = nullptr;
    QListView *lstSearchDirectory = nullptr;
    QLabel *labelTestsCaption = nullptr;
    QProgressBar *progressBar = nullptr;
    QToolButton *btnImportSelected = nullptr;
    QListWidget *lstFoundMeasurements = nullptr;
    QLabel *labelResult = nullptr;
    QLabel *lblResultingFile = nullptr;

    // Widgets are created with the form as parent, and nested layouts are created without one and
    // adopted by addLayout. The object names are part of the behaviour: connectSlotsByName pairs
    // them with the on_name_signal slots, so renaming a button or list here cuts its slot off.
    void setupUi(QWidget *form)
    {
        form->setObjectName(QStringLiteral("DacTestImport"));
        form->resize(884, 570);
        auto *outer = new QVBoxLayout(form);
        outer->setObjectName(QStringLiteral("verticalLayout_2"));
        outer->setContentsMargins(0, 0, 0, 0);
        auto *header = new QHBoxLayout();
        header->setObjectName(QStringLiteral("horizontalLayout"));
        header->addWidget(
            TestImportLabel(form, "labelDataFolder", false, ":/Pellwick/Resources/default.png"));
        lblTestDataPathCaption = TestImportLabel(form, "lblTestDataPathCaption", true);
        header->addWidget(lblTestDataPathCaption);
        lblDataPath = TestImportLabel(form, "lblDataPath");
        // The stretch factor gives the path all the width that the icon and caption leave over.
        header->addWidget(lblDataPath, 1);
        outer->addLayout(header);
        auto *line = new QFrame(form);
        line->setObjectName(QStringLiteral("line"));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        outer->addWidget(line);

        auto *content = new QHBoxLayout();
        content->setObjectName(QStringLiteral("horizontalLayoutContent"));
        auto *folders = new QVBoxLayout();
        folders->setObjectName(QStringLiteral("verticalLayoutFolderList"));
        auto *foldersCaption = new QHBoxLayout();
        foldersCaption->setObjectName(QStringLiteral("horizontalLayoutFilesCaption"));
        foldersCaption->addWidget(TestImportLabel(form, "labelFilesCaptionIcon", false,
                                                  ":/Pellwick/Resources/search.png"));
        labelFoldersCaption = TestImportLabel(form, "labelFoldersCaption", true);
        foldersCaption->addWidget(labelFoldersCaption, 1);
        folders->addLayout(foldersCaption);
        auto *navigation = new QHBoxLayout();
        navigation->setObjectName(QStringLiteral("horizontalLayoutNavigationButtons"));
        buttonFolderUp =
            TestImportButton(form, "buttonFolderUp", ":/Pellwick/Resources/folder_up.png");
        buttonFolderDefault =
            TestImportButton(form, "buttonFolderDefault", ":/Pellwick/Resources/default.png");
        for (QToolButton *button : {buttonFolderUp, buttonFolderDefault}) {
            button->setMinimumWidth(150);
            navigation->addWidget(button);
        }
        folders->addLayout(navigation);
        lstSearchDirectory = new QListView(form);
        lstSearchDirectory->setObjectName(QStringLiteral("lstSearchDirectory"));
        lstSearchDirectory->setMinimumWidth(420);
        lstSearchDirectory->setFrameShape(QFrame::NoFrame);
        lstSearchDirectory->setLineWidth(0);
        lstSearchDirectory->setAutoScrollMargin(30);
        lstSearchDirectory->setEditTriggers(QAbstractItemView::DoubleClicked |
                                            QAbstractItemView::EditKeyPressed);
        lstSearchDirectory->setIconSize(QSize(32, 32));
        lstSearchDirectory->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        lstSearchDirectory->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
        lstSearchDirectory->setProperty("subStyle", QStringLiteral("borderStyle"));
        folders->addWidget(lstSearchDirectory, 1);
        content->addLayout(folders);

        auto *tests = new QVBoxLayout();
        tests->setObjectName(QStringLiteral("verticalLayout"));
        auto *testsCaption = new QHBoxLayout();
        testsCaption->setObjectName(QStringLiteral("horizontalLayoutTestsCaption"));
        QLabel *testsIcon = TestImportLabel(form, "labelTestsCaptionIcon", false,
                                            ":/Pellwick/Resources/chart_curve.png");
        testsIcon->setScaledContents(true);
        testsCaption->addWidget(testsIcon);
        labelTestsCaption = TestImportLabel(form, "labelTestsCaption", true);
        testsCaption->addWidget(labelTestsCaption, 1);
        tests->addLayout(testsCaption);
        auto *controls = new QHBoxLayout();
        controls->setObjectName(QStringLiteral("horizontalLayoutImportControls"));
        progressBar = new QProgressBar(form);
        progressBar->setObjectName(QStringLiteral("progressBar"));
        controls->addWidget(progressBar, 1);
        controls->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        btnImportSelected =
            TestImportButton(form, "btnImportSelected", ":/Pellwick/Resources/save.png");
        // Stays disabled until updateButtons finds a valid import source in the current item.
        btnImportSelected->setEnabled(false);
        controls->addWidget(btnImportSelected);
        tests->addLayout(controls);
        lstFoundMeasurements = new QListWidget(form);
        lstFoundMeasurements->setObjectName(QStringLiteral("lstFoundMeasurements"));
        lstFoundMeasurements->setFrameShape(QFrame::NoFrame);
        lstFoundMeasurements->setIconSize(QSize(32, 32));
        lstFoundMeasurements->setProperty("subStyle", QStringLiteral("borderStyle"));
        tests->addWidget(lstFoundMeasurements, 1);
        auto *result = new QHBoxLayout();
        result->setObjectName(QStringLiteral("horizontalLayoutResultFile"));
        labelResult = TestImportLabel(form, "labelResult");
        result->addWidget(labelResult);
        lblResultingFile = TestImportLabel(form, "lblResultingFile");
        lblResultingFile->setMinimumHeight(24);
        lblResultingFile->setFont(QFont(QStringLiteral("Segoe UI"), 10));
        result->addWidget(lblResultingFile, 1);
        tests->addLayout(result);
        content->addLayout(tests);
        outer->addLayout(content, 1);
    }

    // Sets the fixed captions only; the folder path and the result file name are data and are
    // filled in elsewhere.
    void retranslateUi()
    {
        lblTestDataPathCaption->setText(TestImportText("Import destination folder:"));
        labelFoldersCaption->setText(TestImportText("Step 1: Select folder with import data"));
        buttonFolderUp->setText(TestImportText("Parent folder"));
        buttonFolderDefault->setText(TestImportText("Goto data folder"));
        labelTestsCaption->setText(TestImportText("Step 2: Select measurement for import"));
        btnImportSelected->setText(TestImportText("Import Selected"));
        labelResult->setText(TestImportText("Imported to file:"));
    }
};

// Both wrappers and loadPath are attribute paths resolved once here. Members are initialized in
// the order the class declares them, so dataFolderPath has to be declared before
// dataFolderWrapper, which is built from it. The deleters use deleteLater, so a wrapper is
// destroyed from the event loop and not in the middle of one of its own notifications.
DacTestImport::DacTestImport(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(context)
    , ui(std::make_unique<Form>())
    , dataFolderPath(getAttributePath(Shared::GuiContexts::Modules,
                                      QStringList{QStringLiteral("dac"), QStringLiteral("settings"),
                                                  QStringLiteral("data_directory")}))
    , model(std::make_unique<DacImportFileSystemModel>())
    , dataFolderWrapper(new Utilities::NotificationWrapper(dataFolderPath, true, false),
                        [](Utilities::NotificationWrapper *wrapper) { wrapper->deleteLater(); })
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
    ui->setupUi(this);
    ui->retranslateUi();
    // Needs the object names, so it has to follow setupUi.
    QMetaObject::connectSlotsByName(this);
    ui->progressBar->hide();
    // Connected by hand because the slot's name does not follow the on_name_signal pattern.
    connect(ui->lstSearchDirectory, &QListView::clicked, this,
            &DacTestImport::onFilesystemElementActivated);
    // The wrapper is deleted later than the widget, so its handler could still run afterwards; the
    // guarded pointer is null by then and the update is dropped.
    const QPointer<DacTestImport> self(this);
    // A value that cannot be converted becomes an empty document, which onProgressValueChanged
    // counts as 0 of 0 and so as finished.
    progressWrapper->connectUpdateHandler<QVariant>([self](const QVariant &value) {
        QVariant converted = value;
        const QJsonDocument progress = converted.convert(QMetaType::QJsonDocument)
                                           ? converted.toJsonDocument()
                                           : QJsonDocument();
        if (self)
            self->onProgressValueChanged(progress);
    });
    // Activated only after the handler is connected and the widgets exist, because an update goes
    // straight to the progress bar, labels and buttons.
    progressWrapper->setActive(true);
    updateButtons();
}

DacTestImport::~DacTestImport() = default;

// Reads the configuration on every call, so a changed setting is seen at once. The result is empty
// when nothing is configured, and the choice of a fallback is left to the caller.
QString DacTestImport::storedDataFolder() const
{
    return DacUtils::ReadConfigurationValue<QString>(Utilities::GetAppConfigRepositoryInterface(),
                                                     dataFolderPath, QString());
}

void DacTestImport::initializeUi()
{
    const QPointer<DacTestImport> self(this);
    dataFolderWrapper->connectUpdateHandler<QString>([self](const QString &folder) {
        if (self)
            self->onDataFolderChanged(folder);
    });
    dataFolderWrapper->setActive(true);

    QString folder = storedDataFolder();
    // A configured folder that no longer exists is treated like a missing setting, so browsing
    // starts in the default folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = DefaultImportDataFolder();
    ui->lblDataPath->setText(folder);
    QString startFolder = QFileInfo(folder).absoluteFilePath();
    const QString option = DacUtils::ReadConfigurationValue<QString>(
        Utilities::GetAppConfigRepositoryInterface(),
        getAttributePath(Shared::GuiContexts::Type(0),
                         QStringList{QStringLiteral("command_line"), QStringLiteral("u"),
                                     QStringLiteral("dac-import-file")}),
        QString());
    QString startPath = startFolder;
    // An existing path from the command line replaces the start location. For "D:/in/run1" the
    // folder becomes "D:/in" and the start path "D:/in/run1"; an option naming a missing path is
    // ignored.
    if (!option.isEmpty() && QFileInfo::exists(option)) {
        startFolder = QFileInfo(option).absolutePath();
        startPath = QFileInfo(option).absoluteFilePath();
    }
    // There is no result to show before an import, and a progress update received since
    // construction may have made these labels visible.
    ui->labelResult->hide();
    ui->lblResultingFile->hide();
    model->sort(0, Qt::AscendingOrder);
    model->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    // An empty root path does not confine the model to one folder, so the user can also move to
    // other drives.
    model->setRootPath(QString());
    ui->lstSearchDirectory->setModel(model.get());
    ui->lstSearchDirectory->setRootIndex(model->index(startFolder));
    const QModelIndex start = model->index(startPath);
    ui->lstSearchDirectory->setCurrentIndex(start);
    // Setting the current index in code does not emit clicked, so the search for measurements has
    // to be started explicitly.
    onFilesystemElementActivated(start);
}

// Serves both the change notification of the setting and the button that returns to the data
// folder; the view jumps to the folder and searches it again.
void DacTestImport::onDataFolderChanged(const QString &folder)
{
    ui->lblDataPath->setText(folder);
    const QModelIndex index = model->index(folder);
    ui->lstSearchDirectory->setRootIndex(index);
    onFilesystemElementActivated(index);
}

// Searches the folder behind the index and makes it the root of the view, so a single click enters
// a folder.
void DacTestImport::onFilesystemElementActivated(QModelIndex index)
{
    ui->lstFoundMeasurements->clear();
    // Clearing the list removed the current item, so this disables the import button before the
    // new search starts.
    updateButtons();
    const auto found = ::Analysis::Import::findLegacyFolders(model->filePath(index));
    // Keys are source paths and values the import properties. For "D:/in/run1" the item reads
    // "run1", the tooltip keeps the full path, and the properties travel in the item's data until
    // the import reads them.
    for (auto source = found.cbegin(); source != found.cend(); ++source) {
        auto *item = new QListWidgetItem(QFileInfo(source.key()).fileName());
        item->setToolTip(source.key());
        item->setIcon(QIcon(QStringLiteral(":/Pellwick/Resources/tdac.ico")));
        item->setData(ImportIdentifiers::ImportSourceRole, QVariant::fromValue(source.value()));
        ui->lstFoundMeasurements->addItem(item);
    }
    ui->buttonFolderUp->setEnabled(!importRunning);
    // Done for calls from code as well as for clicks, so the view always matches the folder whose
    // measurements are listed.
    ui->lstSearchDirectory->setRootIndex(index);
}

// Derives the state of all three buttons from importRunning and the current item, so it has to be
// called after either changes. Importing additionally needs a current item whose source is set and
// reports itself valid.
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

// Ends an import that failed before the shot stage. After a successful start the same release is
// done by onProgressValueChanged instead.
void DacTestImport::leaveImport()
{
    importRunning = false;
    ui->lstSearchDirectory->setEnabled(true);
    ui->lstFoundMeasurements->setEnabled(true);
    updateButtons();
}

// The tooltip holds the full path and the label only a version shortened in the middle to fit its
// width. Working from the tooltip lets the text grow again when the widget gets wider.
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

// Runs the first stage of an import and starts the second. On success it returns with
// importRunning still set, and the controls stay locked until the progress reports the end.
void DacTestImport::on_btnImportSelected_clicked()
{
    ui->labelResult->hide();
    ui->lblResultingFile->hide();
    const QListWidgetItem *current = ui->lstFoundMeasurements->currentItem();
    if (!current)
        return;
    // Set before the import call so that the buttons and both lists are locked while the test is
    // being stored.
    importRunning = true;
    ui->lstSearchDirectory->setEnabled(false);
    ui->lstFoundMeasurements->setEnabled(false);
    updateButtons();

    const auto source = current->data(ImportIdentifiers::ImportSourceRole)
                            .value<::Analysis::Import::ImportPropertiesPtr>();
    QString folder = storedDataFolder();
    if (folder.isEmpty())
        folder = DefaultImportDataFolder();
    const auto result = ::Analysis::Import::importLegacyFolder(
        source, folder, QDateTime::currentDateTime(), storageTimeoutMs);
    // Has to precede showResultFile, which takes the path from the tooltip.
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
    // An earlier failure may have left its error text in this label, so the normal caption is
    // restored.
    ui->labelResult->setText(TestImportText("Imported to file:"));
    showResultFile();
    // Requests the shots for the test just stored, identified by source path, storage name and
    // test id. Nothing is awaited here; the progress arrives through progressWrapper.
    WriteViewAttribute(loadPath, QVariant::fromValue(::Analysis::Import::shotImportRequest(
                                     source->getPath(), result.storageName, result.testUuid)));
}

// Adds up all workers to one bar. Workers at 4 of 10 and 5 of 5 give 9 of 15, which is still
// running; 15 of 15 is the end.
void DacTestImport::onProgressValueChanged(QJsonDocument progress)
{
    int total = 0;
    int value = 0;
    const QJsonObject workers = progress.object();
    for (const QJsonValue &worker : workers) {
        // A worker without these fields, or with values that are not numbers, contributes 0.
        total += worker.toObject().value(QStringLiteral("progress_total")).toInt(0);
        value += worker.toObject().value(QStringLiteral("progress_value")).toInt(0);
    }
    ui->progressBar->setMaximum(total);
    ui->progressBar->setValue(value);
    // Equal sums mean finished, and that includes 0 of 0 from an empty document, so an idle state
    // hides the bar and leaves the controls usable.
    const bool ended = total == value;
    // Follows the progress alone, so shots loading without a click in this widget also lock the
    // controls.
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

// Clears the shown file name and then takes the same route as a changed data folder setting.
void DacTestImport::on_buttonFolderDefault_clicked()
{
    ui->lblResultingFile->clear();
    onDataFolderChanged(storedDataFolder());
}

void DacTestImport::on_buttonFolderUp_clicked()
{
    // Disabled during the move; a successful step enables it again through
    // onFilesystemElementActivated.
    ui->buttonFolderUp->setEnabled(false);
    ui->lstSearchDirectory->clearSelection();
    ui->lblResultingFile->clear();
    const QString root = model->filePath(ui->lstSearchDirectory->rootIndex());
    QDir folder(root);
    // cdUp fails at the top of a drive or file system. From "C:/Data/Run" the view moves to
    // "C:/Data", while from "C:/" it falls through to the computer level below.
    if (!root.isEmpty() && folder.cdUp()) {
        const QModelIndex parent = model->index(folder.absolutePath());
        ui->lstSearchDirectory->setRootIndex(parent);
        onFilesystemElementActivated(parent);
        return;
    }
    ui->lstSearchDirectory->setRootIndex(model->index(TestImportComputerLevel));
    // Nothing lies above this level, so the button stays off until another folder is entered.
    ui->buttonFolderUp->setEnabled(false);
}

void DacTestImport::retranslateUi()
{
    ui->retranslateUi();
    ui->lblDataPath->setText(storedDataFolder());
}

// The shortened path depends on the label's width, so it is computed again after the base class
// has handled the resize.
void DacTestImport::resizeEvent(QResizeEvent *event)
{
    Shared::Layout::LayoutElementWidget::resizeEvent(event);
    showResultFile();
}

} // namespace LayoutElements::Analysis
