#include "CatalogConfiguration.h"

#include <Catalog/CatalogAttributes.h>

#include <CommonDRELM/CommonHelpers.h>

#include <Shared/GuiContexts/Type.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/NotificationWrapper.h>

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace Catalog::Configuration {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<CatalogConfiguration>
    CatalogConfigurationRegistration({QStringLiteral("CatalogConfiguration")});

CatalogConfiguration::FolderDialog &CatalogConfigurationFolderDialog()
{
    static CatalogConfiguration::FolderDialog dialog;
    return dialog;
}

QString CatalogConfigurationText(const char *text)
{
    return QCoreApplication::translate("CatalogConfiguration", text);
}

QLabel *CatalogConfigurationHeading(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPointSize(10);
    font.setBold(true);
    label->setFont(font);
    return label;
}

QPushButton *CatalogConfigurationModeButton(QWidget *parent, const char *name, bool checked)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedWidth(300);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    button->setFlat(true);
    button->setCheckable(true);
    button->setAutoExclusive(true);
    button->setChecked(checked);
    return button;
}

QToolButton *CatalogConfigurationFolderButton(QWidget *parent, const char *name,
                                              const QString &icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(150, 24);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

} // namespace

CatalogConfiguration::CatalogConfiguration(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(reader)
    , m_modePath(getAttributePath(
          Shared::GuiContexts::Modules,
          QStringList{Attributes::cCatalog, Attributes::cDac, Attributes::cSimpleMode}))
    , m_storagePath(getAttributePath(
          Shared::GuiContexts::Modules,
          QStringList{Attributes::cCatalog, Attributes::cDac, Attributes::cCurrentStorageUrl}))
    , m_dataFolderPath(
          getAttributePath(Shared::GuiContexts::Modules,
                           QStringList{QStringLiteral("dac"), QStringLiteral("settings"),
                                       QStringLiteral("data_directory")}))
    , m_storageNotification(
          std::make_shared<Utilities::NotificationWrapper>(m_storagePath, true, false))
    , m_modeNotification(std::make_shared<Utilities::NotificationWrapper>(m_modePath, true, false))
    , m_dataFolderNotification(
          std::make_shared<Utilities::NotificationWrapper>(m_dataFolderPath, true, false))
{
    setupForm();

    m_storageNotification->connectUpdateHandler<QString>(
        [this](const QString &url) { updateCatalogPath(url); });
    m_storageNotification->setActive(true);
    updateCatalogPath(ReadCatalogText(m_storagePath));

    connect(m_pbSimpleMode, &QPushButton::clicked, this,
            [this] { setSimpleMode(m_pbSimpleMode->isChecked()); });
    connect(m_pbAdvancedMode, &QPushButton::clicked, this,
            [this] { setSimpleMode(!m_pbAdvancedMode->isChecked()); });

    m_modeNotification->connectUpdateHandler<bool>([this](const bool &simple) {
        m_pbSimpleMode->setChecked(simple);
        m_pbAdvancedMode->setChecked(!simple);
    });
    m_modeNotification->setActive(true);
    // The page shows the mode the operator chose last; only without one it is the simple mode.
    const QString mode = ReadCatalogText(m_modePath);
    const bool simple = mode.isEmpty() || QVariant(mode).toBool();
    m_pbSimpleMode->setChecked(simple);
    m_pbAdvancedMode->setChecked(!simple);
    if (mode.isEmpty())
        setSimpleMode(true);

    m_dataFolderNotification->connectUpdateHandler<QString>(
        [this](const QString &folder) { updateDataFolder(folder); });
    m_dataFolderNotification->setActive(true);
    updateDataFolder(ReadCatalogText(m_dataFolderPath));
}

CatalogConfiguration::~CatalogConfiguration()
{
    // The notifications first: their handlers reach the widgets.
    m_dataFolderNotification.reset();
    m_modeNotification.reset();
    m_storageNotification.reset();
}

void CatalogConfiguration::SetFolderDialog(const FolderDialog &dialog)
{
    CatalogConfigurationFolderDialog() = dialog;
}

QString CatalogConfiguration::DefaultDataFolder()
{
    return CommonDRELM::GetPublicDocumentsDirectory(QString(), true, true)
        .absoluteFilePath(QStringLiteral("DAC Measurements"));
}

void CatalogConfiguration::setupForm()
{
    setObjectName(QStringLiteral("CatalogConfiguration"));
    resize(619, 221);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    auto *currentCatalog = new QVBoxLayout();
    currentCatalog->setContentsMargins(0, 10, 0, 0);
    m_label = CatalogConfigurationHeading(this, "label");
    m_lblDatabasePath = new QLabel(this);
    m_lblDatabasePath->setObjectName(QStringLiteral("lblDatabasePath"));
    currentCatalog->addWidget(m_label);
    currentCatalog->addWidget(m_lblDatabasePath);
    verticalLayout->addLayout(currentCatalog);

    auto *simpleMode = new QVBoxLayout();
    simpleMode->setContentsMargins(0, 10, 0, 0);
    m_labelConfiguration = CatalogConfigurationHeading(this, "labelConfiguration");
    simpleMode->addWidget(m_labelConfiguration);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    auto *modes = new QVBoxLayout(widget);
    modes->setContentsMargins(0, 5, 0, 10);
    m_pbSimpleMode = CatalogConfigurationModeButton(widget, "pbSimpleMode", true);
    modes->addWidget(m_pbSimpleMode);
    auto *advanced = new QHBoxLayout();
    m_pbAdvancedMode = CatalogConfigurationModeButton(widget, "pbAdvancedMode", false);
    m_tbAdvancedModeToolTip = new QToolButton(widget);
    m_tbAdvancedModeToolTip->setObjectName(QStringLiteral("tbAdvancedModeToolTip"));
    QFont tipFont = m_tbAdvancedModeToolTip->font();
    tipFont.setPointSize(8);
    tipFont.setBold(true);
    m_tbAdvancedModeToolTip->setFont(tipFont);
    m_tbAdvancedModeToolTip->setAutoRaise(true);
    m_tbAdvancedModeToolTip->setIcon(QIcon(QStringLiteral(":/Pellwick/Resources/info.png")));
    m_tbAdvancedModeToolTip->setIconSize(QSize(24, 24));
    advanced->addWidget(m_pbAdvancedMode);
    advanced->addWidget(m_tbAdvancedModeToolTip);
    advanced->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    modes->addLayout(advanced);
    simpleMode->addWidget(widget);

    m_labelConfigurationDataFolder =
        CatalogConfigurationHeading(this, "labelConfigurationDataFolder");
    simpleMode->addWidget(m_labelConfigurationDataFolder);
    auto *folder = new QHBoxLayout();
    folder->setContentsMargins(0, folder->contentsMargins().top(),
                               folder->contentsMargins().right(), 0);
    m_lblDataStoragePathCaption = new QLabel(this);
    m_lblDataStoragePathCaption->setObjectName(QStringLiteral("lblDataStoragePathCaption"));
    m_lblDataStoragePath = new QLabel(this);
    m_lblDataStoragePath->setObjectName(QStringLiteral("lblDataStoragePath"));
    m_lblDataStoragePath->setMinimumWidth(200);
    m_btnSelectDataFolder = CatalogConfigurationFolderButton(
        this, "btnSelectDataFolder", QStringLiteral(":/Pellwick/Resources/folder.png"));
    m_btnResetToDefaultFolder = CatalogConfigurationFolderButton(
        this, "btnResetToDefaultFolder", QStringLiteral(":/Pellwick/Resources/undo.png"));
    folder->addWidget(m_lblDataStoragePathCaption);
    folder->addWidget(m_lblDataStoragePath, 1);
    folder->addWidget(m_btnSelectDataFolder);
    folder->addWidget(m_btnResetToDefaultFolder);
    simpleMode->addLayout(folder);
    verticalLayout->addLayout(simpleMode);
    verticalLayout->addItem(new QSpacerItem(20, 140, QSizePolicy::Minimum, QSizePolicy::Expanding));

    retranslateForm();
    QMetaObject::connectSlotsByName(this);
}

void CatalogConfiguration::retranslateForm()
{
    m_label->setText(CatalogConfigurationText("Current Catalog:"));
    m_labelConfiguration->setText(CatalogConfigurationText("Catalog Options:"));
    m_pbSimpleMode->setText(CatalogConfigurationText("Simple Mode"));
    m_pbAdvancedMode->setText(CatalogConfigurationText("Advanced Mode"));
    m_tbAdvancedModeToolTip->setToolTip(CatalogConfigurationText(
        "<html><head/><body><p>In advanced mode you can enter additional catalog information. "
        "For further information please refer to the user manual.</p></body></html>"));
    m_labelConfigurationDataFolder->setText(CatalogConfigurationText("Data Folder:"));
    m_lblDataStoragePathCaption->setText(CatalogConfigurationText("Current data folder:"));
    m_btnSelectDataFolder->setText(CatalogConfigurationText("Select Data Folder"));
    m_btnResetToDefaultFolder->setText(CatalogConfigurationText("Reset to Default Folder"));

    m_pbSimpleMode->setProperty("subStyle", QStringLiteral("homeButton"));
    m_pbAdvancedMode->setProperty("subStyle", QStringLiteral("homeButton"));
    m_tbAdvancedModeToolTip->setProperty("subStyle", QStringLiteral("noStyle"));
    m_btnSelectDataFolder->setProperty("subStyle", QStringLiteral("flatStyle"));
    m_btnResetToDefaultFolder->setProperty("subStyle", QStringLiteral("flatStyle"));
}

void CatalogConfiguration::retranslateUi()
{
    retranslateForm();
    updateCatalogPath(ReadCatalogText(m_storagePath));
    updateDataFolder(ReadCatalogText(m_dataFolderPath));
}

void CatalogConfiguration::resizeEvent(QResizeEvent *event)
{
    Shared::Layout::LayoutElementWidget::resizeEvent(event);
    updateDataFolder(ReadCatalogText(m_dataFolderPath));
}

void CatalogConfiguration::updateCatalogPath(const QString &url)
{
    m_lblDatabasePath->setText(QUrl(url).path(QUrl::FullyDecoded));
}

void CatalogConfiguration::updateDataFolder(const QString &folder)
{
    m_lblDataStoragePath->setText(m_lblDataStoragePath->fontMetrics().elidedText(
        folder, Qt::ElideMiddle, m_lblDataStoragePath->contentsRect().width()));
    m_lblDataStoragePath->setToolTip(folder);
    m_btnResetToDefaultFolder->setVisible(folder != DefaultDataFolder());
}

void CatalogConfiguration::setSimpleMode(bool simple)
{
    WriteCatalogAttribute(m_modePath, simple);
}

void CatalogConfiguration::on_btnSelectDataFolder_clicked()
{
    const QString shown = m_lblDataStoragePath->toolTip();
    const QString start =
        !shown.isEmpty() && QFileInfo(shown).isDir() ? shown : DefaultDataFolder();
    const QString caption = QCoreApplication::translate(
        "Catalog::Configuration::CatalogConfiguration", "Select data folder");
    const FolderDialog &dialog = CatalogConfigurationFolderDialog();
    const QString chosen = dialog
                               ? dialog(this, caption, start)
                               : QFileDialog::getExistingDirectory(
                                     this, caption, start,
                                     QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir())
        return;
    updateDataFolder(chosen);
    WriteCatalogAttribute(m_dataFolderPath, chosen);
}

void CatalogConfiguration::on_btnResetToDefaultFolder_clicked()
{
    WriteCatalogAttribute(m_dataFolderPath, DefaultDataFolder());
}

} // namespace Catalog::Configuration
