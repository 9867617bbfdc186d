#include "DacConfigurationProgress.h"

#include <Catalog/DacConfigurationProgressMonitor.h>

#include <Catalog/CatalogAttributes.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Customer/CustomerV1.h>
#include <CommonDRELM/Entries/Location/LocationV1.h>
#include <CommonDRELM/Entries/Person/PersonV1.h>
#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>

#include <Shared/GuiContexts/Type.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace Catalog {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacConfigurationProgress>
    DacConfigurationProgressRegistration({QStringLiteral("DacConfigurationProgress")});

const char *const cEntryProperty = "entry";
const char *const cReadyProperty = "isReady";

const QString cNotReadyStyle = QStringLiteral(
    "QPushButton { background-color: #e5c6c6;border-radius: 5px; min-height: 34px; text-align: "
    "center; }QPushButton:hover { background-color: #ca9595 }");
const QString cReadyStyle = QStringLiteral(
    "QPushButton { background-color: #c6e5c6;border-radius: 5px; min-height: 34px; text-align: "
    "center; }QPushButton:hover { background-color: #95ca95 }");

QString ProgressTranslate(const char *text)
{
    return QCoreApplication::translate("DacConfigurationProgress", text);
}

} // namespace

DacConfigurationProgress::DacConfigurationProgress(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(context)
    , m_storageStatusWatcher(std::make_shared<Utilities::NotificationWrapper>(
          getAttributePath(Shared::GuiContexts::Modules,
                           {QStringLiteral("catalog"), QStringLiteral("dac"),
                            QStringLiteral("current_dac_storage_status")}),
          true, false))
{
    setupForm();
    auto *monitor = new DacConfigurationProgressMonitor(this);
    connect(monitor, &DacConfigurationProgressMonitor::progressElementStatusChanged, this,
            &DacConfigurationProgress::onMappedButtonReadyChanged);

    const QString currentEntryPath =
        getAttributePath(Shared::GuiContexts::Modules,
                         {QStringLiteral("layouts"), getOrientation().applicationIdentification,
                          QStringLiteral("current_entry")});
    struct Category
    {
        QString name;
        QPushButton *button;
        QString classification;
        QString layoutEntry;
    };
    const QList<Category> categories{
        {QStringLiteral("location"), m_btnLocation,
         CommonDRELM::Entries::Location::LocationV1::Category(), QStringLiteral("TestLocations")},
        {QStringLiteral("tester"), m_btnTester, CommonDRELM::Entries::Person::PersonV1::Category(),
         QStringLiteral("TestPersons")},
        {QStringLiteral("cable"), m_btnCable, CommonDRELM::Entries::Cable::CableV1::Category(),
         QStringLiteral("TestCables")},
        {QStringLiteral("customer"), m_btnCustomer,
         CommonDRELM::Entries::Customer::CustomerV1::Category(), QStringLiteral("TestCustomers")},
        {QStringLiteral("procedure"), m_btnProcedure,
         CommonDRELM::Entries::Procedure::ProcedureV1::Category(),
         QStringLiteral("TestProcedure")}};
    for (const Category &category : categories) {
        category.button->setProperty(cReadyProperty, false);
        category.button->setProperty(cEntryProperty, category.name);
        monitor->addProgressElement(
            category.name, CatalogTypePath(getContext(), category.name, Attributes::cCurrent),
            category.classification, CommonDRELM::StorageEntryName, true);
        connect(category.button, &QPushButton::clicked, this,
                [this, currentEntryPath, entry = category.layoutEntry] {
                    if (const auto appConfig = getAppConfig())
                        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
                            currentEntryPath, entry, Bramlet::Notification::AnyUpdatePoint);
                });
    }

    m_storageStatusWatcher->connectUpdateHandler<QString>([monitor](const QString &status) {
        if (status == QLatin1String("loaded"))
            monitor->isConfigurationComplete(false);
    });
    m_storageStatusWatcher->setActive(true);
}

DacConfigurationProgress::~DacConfigurationProgress() = default;

void DacConfigurationProgress::setupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DacConfigurationProgress"));
    resize(488, 51);
    m_gridLayout = new QGridLayout(this);
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setContentsMargins(0, 6, 0, 0);
    const auto makeButton = [this](const QString &name, const QString &icon, const int column) {
        auto *button = new QPushButton(this);
        button->setObjectName(name);
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        policy.setHorizontalStretch(0);
        policy.setVerticalStretch(0);
        policy.setHeightForWidth(button->sizePolicy().hasHeightForWidth());
        button->setSizePolicy(policy);
        button->setIcon(QIcon(icon));
        button->setIconSize(QSize(24, 24));
        button->setFlat(true);
        m_gridLayout->addWidget(button, 1, column, 1, 1);
        return button;
    };
    m_btnProcedure = makeButton(QStringLiteral("btnProcedure"),
                                QStringLiteral(":/CommonDRELM/Entries/Procedure/procedure.png"), 4);
    m_btnCustomer = makeButton(QStringLiteral("btnCustomer"),
                               QStringLiteral(":/CommonDRELM/Entries/Customer/customer.png"), 3);
    m_btnCable = makeButton(QStringLiteral("btnCable"),
                            QStringLiteral(":/CommonDRELM/Entries/Cable/cable.png"), 2);
    m_btnTester = makeButton(QStringLiteral("btnTester"),
                             QStringLiteral(":/CommonDRELM/Entries/Person/name.png"), 1);
    m_btnLocation = makeButton(QStringLiteral("btnLocation"),
                               QStringLiteral(":/CommonDRELM/Entries/Location/map.png"), 0);
    m_labelInformation = new QLabel(this);
    m_labelInformation->setObjectName(QStringLiteral("labelInformation"));
    QFont font;
    font.setBold(true);
    font.setWeight(75);
    m_labelInformation->setFont(font);
    m_gridLayout->addWidget(m_labelInformation, 0, 0, 1, 5);
    m_gridLayout->setRowStretch(1, 1);
    for (int column = 0; column < 5; ++column)
        m_gridLayout->setColumnStretch(column, 1);
    retranslateForm();
}

void DacConfigurationProgress::retranslateForm()
{
    const QList<QPair<QPushButton *, const char *>> captions{
        {m_btnProcedure, QT_TRANSLATE_NOOP("DacConfigurationProgress", "Test Procedure")},
        {m_btnCustomer, QT_TRANSLATE_NOOP("DacConfigurationProgress", "Customer")},
        {m_btnCable, QT_TRANSLATE_NOOP("DacConfigurationProgress", "Cable")},
        {m_btnTester, QT_TRANSLATE_NOOP("DacConfigurationProgress", "Tester")},
        {m_btnLocation, QT_TRANSLATE_NOOP("DacConfigurationProgress", "Test Location")}};
    for (const auto &[button, caption] : captions) {
        button->setText(ProgressTranslate(caption));
        button->setProperty("subStyle", ProgressTranslate("activatedButton"));
    }
    m_labelInformation->setText(
        ProgressTranslate("Please configure the following missing options:"));
}

void DacConfigurationProgress::retranslateUi()
{
    retranslateForm();
    updateInformationLabel();
}

void DacConfigurationProgress::onMappedButtonReadyChanged(const QString &id, const bool &ready)
{
    const auto buttons = findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (button->property(cEntryProperty).toString() != id)
            continue;
        button->setStyleSheet(ready ? cReadyStyle : cNotReadyStyle);
        button->setProperty(cReadyProperty, ready);
        break;
    }
    updateInformationLabel();
}

void DacConfigurationProgress::updateInformationLabel()
{
    QStringList missing;
    const auto buttons = findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        const QVariant ready = button->property(cReadyProperty);
        if (!ready.isValid())
            continue;
        if (ready.userType() == QMetaType::Bool && ready.toBool())
            continue;
        missing.prepend(button->text());
    }
    m_labelInformation->setText(
        missing.isEmpty()
            ? ProgressTranslate("All categories configured.")
            : ProgressTranslate("Please configure the following missing categories: %1")
                  .arg(missing.join(QStringLiteral(", "))));
}

} // namespace Catalog
