#include "Widgets/BackendControlWidget.h"

#include <Shared/Logging/Log.h>
#include <Utilities/ApplicationModules/FormBuilding.h>

#include <Utilities/ComboBoxToAttributeMapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/ModelViews/AttributeTreeViewModelUtils.h>

#include <Bramlet/AppConfig/Backends/BackendCreateData.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Widgets {

namespace Forms = Utilities::ApplicationModules;

namespace {

const QString &AllBackendsText()
{
    static const QString text = QStringLiteral("All backends");
    return text;
}

QFrame *BackendControlFrame(QWidget *parent, const QString &name, QVBoxLayout *&layout)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(0);
    layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    return frame;
}

// A row: label, spacer, then the widgets with stretch 2 (the label 1).
} // namespace

BackendControlWidget::BackendControlWidget(QWidget *parent)
    : QWidget(parent), m_repository(Utilities::GetAppConfigRepositoryInterface())
{
    setupForm();
    on_btnRefreshBackendTypeList_clicked();
    if (m_repository) {
        m_mapper = std::make_shared<Utilities::ComboBoxToAttributeMapper>(
            nullptr, m_repository, m_cbBackendNames,
            m_repository->getPathFromPathElements(
                {QStringLiteral("internal"), QStringLiteral("backends")}),
            QStringLiteral("names"));
    }
}

BackendControlWidget::~BackendControlWidget() = default;

void BackendControlWidget::setupForm()
{
    setObjectName(QStringLiteral("Widgets__BackendControlWidget"));
    setWindowTitle(tr("Form"));
    resize(434, 332);
    auto *top = new QVBoxLayout(this);

    QVBoxLayout *createLayout = nullptr;
    top->addWidget(BackendControlFrame(this, QStringLiteral("frame"), createLayout));
    QWidget *frame = createLayout->parentWidget();
    auto *title = new QLabel(tr("Create / load backend"), frame);
    title->setObjectName(QStringLiteral("lblCreateLoadBackend"));
    createLayout->addWidget(title);
    m_cbBackendTypes = Forms::CreateNamedWidget<QComboBox>(frame, QStringLiteral("cbBackendTypes"));
    auto *refreshTypes =
        new QPushButton(QIcon(QStringLiteral(":/Cavell/Resources/arrow_refresh_small.png")),
                        tr("Refresh backend type list"), frame);
    refreshTypes->setObjectName(QStringLiteral("btnRefreshBackendTypeList"));
    createLayout->addLayout(Forms::CreateLabelledRow(frame, QStringLiteral("lblBackendType"),
                                                     tr("Backend type"),
                                                     {m_cbBackendTypes, refreshTypes}));
    m_edtBackendName = Forms::CreateNamedWidget<QLineEdit>(frame, QStringLiteral("edtBackendName"));
    m_edtBackendName->setText(tr("test"));
    createLayout->addLayout(Forms::CreateLabelledRow(frame, QStringLiteral("lblBackendName"),
                                                     tr("Backend name"), {m_edtBackendName}));
    m_edtBackendFile = Forms::CreateNamedWidget<QLineEdit>(frame, QStringLiteral("edtBackendFile"));
    m_edtBackendFile->setText(tr("test.ini"));
    createLayout->addLayout(Forms::CreateLabelledRow(frame, QStringLiteral("lblBackendFile"),
                                                     tr("Backend file"), {m_edtBackendFile}));
    m_cbAccessMode = Forms::CreateNamedWidget<QComboBox>(frame, QStringLiteral("cbAccessMode"));
    m_cbAccessMode->addItems({tr("Read-Write"), tr("Read-Only"), tr("Write-Only")});
    createLayout->addLayout(Forms::CreateLabelledRow(frame, QStringLiteral("lblBackendAccessMode"),
                                                     tr("Access Mode"), {m_cbAccessMode}));
    auto *create = new QPushButton(QIcon(QStringLiteral(":/Cavell/Resources/new_data.png")),
                                   tr("Create backend"), frame);
    create->setObjectName(QStringLiteral("btnCreateBackend"));
    createLayout->addWidget(create);

    QVBoxLayout *saveLayout = nullptr;
    top->addWidget(BackendControlFrame(this, QStringLiteral("frame_2"), saveLayout));
    QWidget *frame2 = saveLayout->parentWidget();
    auto *saveTitle = new QLabel(tr("Save selected backend"), frame2);
    saveTitle->setObjectName(QStringLiteral("lblSaveBackend"));
    saveLayout->addWidget(saveTitle);
    m_cbBackendNames =
        Forms::CreateNamedWidget<QComboBox>(frame2, QStringLiteral("cbBackendNames"));
    auto *refreshNames =
        new QPushButton(QIcon(QStringLiteral(":/Cavell/Resources/arrow_refresh_small.png")),
                        tr("Refresh backend list"), frame2);
    refreshNames->setObjectName(QStringLiteral("btnRefreshBackendList"));
    saveLayout->addLayout(Forms::CreateLabelledRow(frame2, QStringLiteral("lblBackendNames"),
                                                   tr("Select backend name:"),
                                                   {m_cbBackendNames, refreshNames}));
    auto *save = new QPushButton(QIcon(QStringLiteral(":/Cavell/Resources/save_data.png")),
                                 tr("Save backend(s)"), frame2);
    save->setObjectName(QStringLiteral("btnSaveBackend"));
    saveLayout->addWidget(save);
    top->addItem(new QSpacerItem(20, 164, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Focus chain.
    connect(m_cbBackendTypes, QOverload<int>::of(&QComboBox::currentIndexChanged), m_edtBackendName,
            [this] { m_edtBackendName->setFocus(); });
    connect(m_edtBackendName, &QLineEdit::returnPressed, m_edtBackendFile,
            [this] { m_edtBackendFile->setFocus(); });
    connect(m_edtBackendFile, &QLineEdit::returnPressed, create, [create] { create->setFocus(); });
    connect(m_cbBackendNames, QOverload<int>::of(&QComboBox::currentIndexChanged), save,
            [save] { save->setFocus(); });
    QMetaObject::connectSlotsByName(this);
}

void BackendControlWidget::on_btnRefreshBackendTypeList_clicked()
{
    if (!m_repository)
        return;
    m_cbBackendTypes->clear();
    m_cbBackendTypes->addItems(m_repository->getBackendTypes());
    if (m_cbBackendTypes->count() > 0)
        m_cbBackendTypes->setCurrentIndex(0);
}

void BackendControlWidget::on_btnRefreshBackendList_clicked()
{
    if (!m_repository)
        return;
    m_cbBackendNames->clear();
    m_cbBackendNames->addItem(AllBackendsText());
    m_cbBackendNames->addItems(m_repository->getBackendInterface()->getBackendNames());
    m_cbBackendNames->setCurrentIndex(0);
}

void BackendControlWidget::on_btnCreateBackend_clicked()
{
    if (!m_repository)
        return;
    Bramlet::AppConfig::Backends::BackendCreateDataDetails details;
    details.data = QVariant(m_edtBackendFile->text());
    details.description = QString();
    details.accessFlags = Utilities::ModelViews::AttributeTreeViewModelUtils::GetBackendAccessMode(
        m_cbAccessMode->currentText());
    m_repository->getBackendInterface()->createBackend(m_cbBackendTypes->currentText(),
                                                       m_edtBackendName->text(), details,
                                                       Bramlet::Notification::AnyCreatePoint);
}

void BackendControlWidget::on_btnSaveBackend_clicked()
{
    if (!m_repository)
        return;
    QStringList names;
    if (m_cbBackendNames->currentText() == AllBackendsText()) {
        for (int row = 0; row < m_cbBackendNames->count(); ++row) {
            if (m_cbBackendNames->itemText(row) != AllBackendsText())
                names << m_cbBackendNames->itemText(row);
        }
    } else {
        names << m_cbBackendNames->currentText();
    }
    QMap<QString, bool> results;
    for (const QString &name : qAsConst(names))
        results.insert(name, m_repository->getBackendInterface()->saveBackend(name));
    for (auto result = results.cbegin(); result != results.cend(); ++result)
        MODULE_LOG().debug() << "Backend " << result.key() << " saved with result "
                             << int(result.value());
}

} // namespace Widgets
