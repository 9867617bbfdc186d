/*
 * Shows which catalogue categories still need a current entry, with one button for each and a text
 * naming those missing. The constructor registers the categories with a monitor, whose signal
 * recolours a button and rebuilds the text. Readiness is kept in dynamic properties of the
 * buttons, which both the slot and the text read. The monitor is asked to check once the storage
 * status becomes "loaded", which DacCatalogStorage::open() publishes after the storage's name and
 * URL. A click writes the category's page to the layout's current entry.
 */
#include "DacConfigurationProgress.h"
#include "ui_DacConfigurationProgress.h"

#include <DacConfigurationProgressMonitor.h>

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
#include <QLabel>
#include <QPushButton>

namespace Catalog {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacConfigurationProgress>
    DacConfigurationProgressRegistration({QStringLiteral("DacConfigurationProgress")});

// Holds the category name on its button; it must equal the id given to the monitor, or a change of
// readiness finds no button.
const char *const cEntryProperty = "entry";
const char *const cReadyProperty = "isReady";

// The two styles differ in their colours only, so a button keeps its shape when its readiness
// changes.
const QString cNotReadyStyle = QStringLiteral(
    "QPushButton { background-color: #e5c6c6;border-radius: 5px; min-height: 34px; text-align: "
    "center; }QPushButton:hover { background-color: #ca9595 }");
const QString cReadyStyle = QStringLiteral(
    "QPushButton { background-color: #c6e5c6;border-radius: 5px; min-height: 34px; text-align: "
    "center; }QPushButton:hover { background-color: #95ca95 }");

// The context is the bare class name, without the namespace; texts translated under another
// context are not found.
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
    , m_ui(std::make_unique<Ui::DacConfigurationProgress>())
    , m_storageStatusWatcher(std::make_shared<Utilities::NotificationWrapper>(
          getAttributePath(Shared::GuiContexts::Modules,
                           {QStringLiteral("catalog"), QStringLiteral("dac"),
                            QStringLiteral("current_dac_storage_status")}),
          true, false))
{
    m_ui->setupUi(this);
    auto *monitor = new DacConfigurationProgressMonitor(this);
    // Connected before the elements are added, so that a change reported while adding them is not
    // lost.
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
    // Name, classification and page are separate columns, as they do not follow from one another:
    // "tester" goes with the category of PersonV1 and the page "TestPersons".
    const QList<Category> categories{
        {QStringLiteral("location"), m_ui->btnLocation,
         CommonDRELM::Entries::Location::LocationV1::Category(), QStringLiteral("TestLocations")},
        {QStringLiteral("tester"), m_ui->btnTester,
         CommonDRELM::Entries::Person::PersonV1::Category(), QStringLiteral("TestPersons")},
        {QStringLiteral("cable"), m_ui->btnCable, CommonDRELM::Entries::Cable::CableV1::Category(),
         QStringLiteral("TestCables")},
        {QStringLiteral("customer"), m_ui->btnCustomer,
         CommonDRELM::Entries::Customer::CustomerV1::Category(), QStringLiteral("TestCustomers")},
        {QStringLiteral("procedure"), m_ui->btnProcedure,
         CommonDRELM::Entries::Procedure::ProcedureV1::Category(),
         QStringLiteral("TestProcedure")}};
    for (const Category &category : categories) {
        // Both properties are set before the monitor learns of the category, as the slot finds the
        // button through them. A category counts as missing until it is reported ready.
        category.button->setProperty(cReadyProperty, false);
        category.button->setProperty(cEntryProperty, category.name);
        monitor->addProgressElement(
            category.name, CatalogTypePath(getContext(), category.name, Attributes::cCurrent),
            category.classification, CommonDRELM::StorageEntryName, true);
        // The path and the page are captured by copy, because the list and its rows end with the
        // constructor while the clicks come later.
        connect(category.button, &QPushButton::clicked, this,
                [this, currentEntryPath, entry = category.layoutEntry] {
                    if (const auto appConfig = getAppConfig())
                        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
                            currentEntryPath, entry, Bramlet::Notification::AnyUpdatePoint);
                });
    }

    // Other statuses are ignored. Nothing is returned to the widget here; readiness arrives
    // through the monitor's signal.
    m_storageStatusWatcher->connectUpdateHandler<QString>([monitor](const QString &status) {
        if (status == QLatin1String("loaded"))
            monitor->isConfigurationComplete(false);
    });
    // Activated last, when the handler and all categories are in place.
    m_storageStatusWatcher->setActive(true);
}

DacConfigurationProgress::~DacConfigurationProgress() = default;

void DacConfigurationProgress::retranslateUi()
{
    // The button texts must be renewed first, as the information text is put together from them.
    m_ui->retranslateUi(this);
    updateInformationLabel();
}

void DacConfigurationProgress::onMappedButtonReadyChanged(const QString &id, const bool &ready)
{
    // The search covers nested children too, so the buttons may sit in any container of the form.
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
        // A button without the property is not one of the categories and is left out of the text.
        if (!ready.isValid())
            continue;
        if (ready.userType() == QMetaType::Bool && ready.toBool())
            continue;
        // Prepending reverses the order of the search: with A, B and C found and B ready, the text
        // names "C, A".
        missing.prepend(button->text());
    }
    m_ui->labelInformation->setText(
        missing.isEmpty()
            ? ProgressTranslate("All categories configured.")
            : ProgressTranslate("Please configure the following missing categories: %1")
                  .arg(missing.join(QStringLiteral(", "))));
}

} // namespace Catalog
