#include "Widgets/StorageControlWidget.h"
#include "Widgets/StorageNameBox.h"

#include <Utilities/ApplicationModules/FormBuilding.h>
#include <Utilities/ComboBoxToAttributeMapper.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Widgets {

namespace Forms = Utilities::ApplicationModules;

StorageControlWidget::StorageControlWidget(QWidget *parent)
    : QWidget(parent)
    , m_repository(Utilities::GetAppDataRepositoryInterface())
    , m_openModes{{QStringLiteral("Create"), 2},
                  {QStringLiteral("Read only"), 0},
                  {QStringLiteral("Read write"), 1}}
    , m_loadHints{{QStringLiteral("Automatically load entries"), 0},
                  {QStringLiteral("Do not load entries"), 1},
                  {QStringLiteral("Use storage implementation default"), 2}}
{
    setupForm();
    if (m_repository) {
        m_cbStoragesTypes->clear();
        m_cbStoragesTypes->addItems(m_repository->getStorageTypes());
        if (m_cbStoragesTypes->count() > 0)
            m_cbStoragesTypes->setCurrentIndex(0);
        m_cbOpenMode->clear();
        m_cbOpenMode->addItems(m_openModes.keys());
        m_cbOpenMode->setCurrentIndex(0);
        m_cbLoadDataHint->clear();
        m_cbLoadDataHint->addItems(m_loadHints.keys());
        m_cbLoadDataHint->setCurrentIndex(0);
    }
    if (const auto configuration = Utilities::GetAppConfigRepositoryInterface()) {
        m_mapper = std::make_shared<Utilities::ComboBoxToAttributeMapper>(
            nullptr, configuration, m_cbStorage,
            configuration->getPathFromPathElements(
                {QStringLiteral("internal"), QStringLiteral("storages")}),
            QStringLiteral("names"));
    }
}

StorageControlWidget::~StorageControlWidget()
{
    m_mapper.reset();
}

void StorageControlWidget::setupForm()
{
    setObjectName(QStringLiteral("Widgets__StorageControlWidget"));
    setWindowTitle(tr("Form"));
    resize(570, 452);
    auto *top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("verticalLayout"));
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Plain);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    frameLayout->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(tr("Create / load storage"), frame);
    title->setObjectName(QStringLiteral("lblCreateStorage"));
    frameLayout->addWidget(title);
    m_cbStoragesTypes =
        Forms::CreateNamedWidget<QComboBox>(frame, QStringLiteral("cbStoragesTypes"));
    frameLayout->addLayout(Forms::CreateLabelledRow(
        frame, QStringLiteral("lblStorageType"), tr("Select storage type"), {m_cbStoragesTypes}));
    m_edtStorageName = Forms::CreateNamedWidget<QLineEdit>(frame, QStringLiteral("edtStorageName"));
    m_edtStorageName->setText(tr("test_storage"));
    frameLayout->addLayout(Forms::CreateLabelledRow(frame, QStringLiteral("lblStorageName"),
                                                    tr("Storage name"), {m_edtStorageName}));
    m_cbOpenMode = Forms::CreateNamedWidget<QComboBox>(frame, QStringLiteral("cbOpenMode"));
    frameLayout->addLayout(Forms::CreateLabelledRow(frame, QStringLiteral("lblOpenMode"),
                                                    tr("Storage connection mode"), {m_cbOpenMode}));
    m_cbLoadDataHint = Forms::CreateNamedWidget<QComboBox>(frame, QStringLiteral("cbLoadDataHint"));
    frameLayout->addLayout(Forms::CreateLabelledRow(frame, QStringLiteral("lblLoadDataHint"),
                                                    tr("Storage data load hint"),
                                                    {m_cbLoadDataHint}));
    m_edtStorageConnectionData =
        Forms::CreateNamedWidget<QLineEdit>(frame, QStringLiteral("edtStorageConnectionData"));
    m_edtStorageConnectionData->setText(tr("appdata.sqlite"));
    frameLayout->addLayout(
        Forms::CreateLabelledRow(frame, QStringLiteral("lblStorageConnectionData"),
                                 tr("Storage connection data"), {m_edtStorageConnectionData}));
    auto *create = new QPushButton(tr("Create Storage"), frame);
    create->setObjectName(QStringLiteral("btnCreateStorage"));
    frameLayout->addWidget(create);
    top->addWidget(frame);
    top->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *storageRow = new QHBoxLayout();
    storageRow->setObjectName(QStringLiteral("horizontalLayout_6"));
    auto *storageLabel = new QLabel(tr("Storage"), this);
    storageLabel->setObjectName(QStringLiteral("lblStorage"));
    m_cbStorage = CreateStorageNameBox(this, QStringLiteral("cbStorage"));
    storageRow->addWidget(storageLabel);
    storageRow->addWidget(m_cbStorage);
    top->addLayout(storageRow);
    auto *remove = new QPushButton(tr("Remove Storage"), this);
    remove->setObjectName(QStringLiteral("btnDeleteStorage"));
    top->addWidget(remove);
    top->addItem(new QSpacerItem(20, 132, QSizePolicy::Minimum, QSizePolicy::Expanding));
    top->setStretch(top->count() - 1, 1);

    // Focus chain.
    connect(m_cbStoragesTypes, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { m_edtStorageName->setFocus(); });
    connect(m_edtStorageName, &QLineEdit::returnPressed, this,
            [this] { m_cbOpenMode->setFocus(); });
    connect(m_cbOpenMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { m_edtStorageConnectionData->setFocus(); });
    connect(m_edtStorageConnectionData, &QLineEdit::returnPressed, create,
            [create] { create->setFocus(); });
    QMetaObject::connectSlotsByName(this);
}

void StorageControlWidget::on_btnCreateStorage_clicked()
{
    if (!m_repository)
        return;
    Bramlet::AppData::Storages::StorageConnectionOptions options;
    options.connectionMode =
        Bramlet::AppData::Storages::OpenMode(m_openModes.value(m_cbOpenMode->currentText()));
    options.loadDataHint =
        Bramlet::AppData::LoadDataHint(m_loadHints.value(m_cbLoadDataHint->currentText()));
    options.connectionData = QVariant(m_edtStorageConnectionData->text());
    m_repository->getStorageInterface()->createStorage(m_cbStoragesTypes->currentText(),
                                                       m_edtStorageName->text(), options,
                                                       Bramlet::Notification::PreCreate, QString());
}

void StorageControlWidget::on_btnDeleteStorage_clicked()
{
    if (!m_repository)
        return;
    m_repository->getStorageInterface()->removeStorage(m_cbStorage->currentText(),
                                                       Bramlet::Notification::PostDelete);
}

} // namespace Widgets
