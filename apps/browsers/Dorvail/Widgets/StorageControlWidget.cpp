/*
 * Fills the page's boxes, starts creations and removals on the repository, and reports how a
 * removal ended. The constructor loads the combo boxes from the repository and from two
 * text-to-number maps, and ties cbStorage to configuration attributes through a mapper. Creation
 * is called straight from the click, while a removal goes to a QtConcurrent task whose end comes
 * back through the watcher m_removal. One removal runs at a time, since m_removing holds a single
 * name, and the destructor waits for it.
 */
#include "Widgets/StorageControlWidget.h"
#include "ui_StorageControlWidget.h"

#include <QtConcurrent/QtConcurrentRun>

#include <Utilities/ComboBoxToAttributeMapper.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <QComboBox>
#include <QLineEdit>

namespace Widgets {

StorageControlWidget::StorageControlWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::StorageControlWidget>())
    , m_repository(Utilities::GetAppDataRepositoryInterface())
    , m_openModes{{QStringLiteral("Create"), 2},
                  {QStringLiteral("Read only"), 0},
                  {QStringLiteral("Read write"), 1}}
    , m_loadHints{{QStringLiteral("Automatically load entries"), 0},
                  {QStringLiteral("Do not load entries"), 1},
                  {QStringLiteral("Use storage implementation default"), 2}}
{
    m_ui->setupUi(this);
    // Focus chain.
    connect(m_ui->cbStoragesTypes, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { m_ui->edtStorageName->setFocus(); });
    connect(m_ui->edtStorageName, &QLineEdit::returnPressed, this,
            [this] { m_ui->cbOpenMode->setFocus(); });
    connect(m_ui->cbOpenMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { m_ui->edtStorageConnectionData->setFocus(); });
    connect(m_ui->edtStorageConnectionData, &QLineEdit::returnPressed, this,
            [this] { m_ui->btnCreateStorage->setFocus(); });
    if (m_repository) {
        m_ui->cbStoragesTypes->clear();
        m_ui->cbStoragesTypes->addItems(m_repository->getStorageTypes());
        if (m_ui->cbStoragesTypes->count() > 0)
            m_ui->cbStoragesTypes->setCurrentIndex(0);
        // QMap hands out its keys sorted, so the rows read "Create", "Read only", "Read write",
        // and row 0 is "Create", number 2.
        m_ui->cbOpenMode->clear();
        m_ui->cbOpenMode->addItems(m_openModes.keys());
        m_ui->cbOpenMode->setCurrentIndex(0);
        m_ui->cbLoadDataHint->clear();
        m_ui->cbLoadDataHint->addItems(m_loadHints.keys());
        m_ui->cbLoadDataHint->setCurrentIndex(0);
    }
    if (const auto configuration = Utilities::GetAppConfigRepositoryInterface()) {
        m_mapper = std::make_shared<Utilities::ComboBoxToAttributeMapper>(
            nullptr, configuration, m_ui->cbStorage,
            configuration->getPathFromPathElements(
                {QStringLiteral("internal"), QStringLiteral("storages")}),
            QStringLiteral("names"));
    }
    // The watcher reports in the GUI thread, so the button may be touched here. It is enabled
    // before the signal goes out, so a receiver already sees the page ready.
    connect(&m_removal, &QFutureWatcher<bool>::finished, this, [this] {
        m_ui->btnDeleteStorage->setEnabled(true);
        Q_EMIT storageRemoved(m_removing, m_removal.result());
    });
}

StorageControlWidget::~StorageControlWidget()
{
    // The task runs this module's code: it ends before the module may go.
    m_removal.waitForFinished();
    // The mapper was given a pointer to cbStorage, so this share of it goes while the box still
    // exists.
    m_mapper.reset();
}

void StorageControlWidget::on_btnCreateStorage_clicked()
{
    if (!m_repository)
        return;
    Bramlet::AppData::Storages::StorageConnectionOptions options;
    // The row's text is the key: "Create" gives 2. A text that is not in the map would give 0, the
    // number of "Read only", so the rows must stay the map's keys.
    options.connectionMode =
        Bramlet::AppData::Storages::OpenMode(m_openModes.value(m_ui->cbOpenMode->currentText()));
    options.loadDataHint =
        Bramlet::AppData::LoadDataHint(m_loadHints.value(m_ui->cbLoadDataHint->currentText()));
    options.connectionData = QVariant(m_ui->edtStorageConnectionData->text());
    m_repository->getStorageInterface()->createStorage(m_ui->cbStoragesTypes->currentText(),
                                                       m_ui->edtStorageName->text(), options,
                                                       Bramlet::Notification::PreCreate, QString());
}

void StorageControlWidget::on_btnDeleteStorage_clicked()
{
    if (!m_repository || m_removal.isRunning())
        return;
    const auto storages = m_repository->getStorageInterface();
    // Kept in a member because the box may show another name by the time the removal ends.
    m_removing = m_ui->cbStorage->currentText();
    m_ui->btnDeleteStorage->setEnabled(false);
    // The removal waits for the storage task: off the GUI thread, the page shows it is busy.
    const QString name = m_removing;
    // The task owns copies of the interface handle and the name and does not capture this, so it
    // touches no widget from its thread.
    m_removal.setFuture(QtConcurrent::run([storages, name] {
        return storages->removeStorage(name, Bramlet::Notification::PostDelete);
    }));
}

} // namespace Widgets
