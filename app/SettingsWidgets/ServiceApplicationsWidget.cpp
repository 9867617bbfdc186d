/*
 * Turns the repository's list of service applications into check boxes. A watcher on the list
 * signals a change to the slot, which passes the old and new values to FollowListAttributeChange
 * with a lambda that adds the box for one identification. Each box is then bound to the active
 * entry of its application, so switching needs no further code here.
 */
#include "ServiceApplicationsWidget.h"

#include "ui_ServiceApplicationsWidget.h"

#include "ApplicationPaths.h"
#include "GetApplicationVersionSummary.h"
#include "GetApplications.h"
#include "ListAttributeChange.h"

#include <Utilities/AttributeLists.h>
#include <Utilities/CheckBoxToAttributeMapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCheckBox>
#include <QVBoxLayout>

// Resources of a static library are registered explicitly; at global scope, as the macro needs.
static void ServiceApplicationsWidgetInitResources()
{
    Q_INIT_RESOURCE(Pages);
}

namespace SettingsWidgets {

ServiceApplicationsWidget::ServiceApplicationsWidget(QWidget *parent)
    : TranslatableWidget(parent,
                         [this] {
                             // The destructor sets the pointer to null while the base class still
                             // exists, so a late call finds no form and does nothing.
                             if (m_ui)
                                 m_ui->retranslateUi(this);
                         })
    , FrameworkGuiContextUser()
    , m_ui(new Ui::ServiceApplicationsWidget())
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
{
    // The resources have to be registered before the form or an icon asks for one of them.
    ServiceApplicationsWidgetInitResources();
    m_serviceListWatcher = std::make_shared<Utilities::NotificationWrapper>(
        m_repository, ApplicationListPath(*this, ServiceApplicationList()), true, false);
    m_ui->setupUi(this);
    connect(m_serviceListWatcher.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            &ServiceApplicationsWidget::onServiceApplicationNamesChanged);
    // Comes last: the slot adds boxes to a layout of the form, and a signal sent before the
    // connect would be lost.
    m_serviceListWatcher->setActive(true);
}

ServiceApplicationsWidget::~ServiceApplicationsWidget()
{
    delete m_ui;
    m_ui = nullptr;
}

void ServiceApplicationsWidget::onServiceApplicationNamesChanged(const QString &,
                                                                 const QVariant &newValue,
                                                                 const QVariant &oldValue)
{
    // QCheckBox has to match the type of widget that addServiceCheckBox() creates.
    FollowListAttributeChange<QCheckBox>(
        *this, newValue, oldValue,
        [this](const QString &identification) { addServiceCheckBox(identification); });
}

void ServiceApplicationsWidget::addServiceCheckBox(const QString &identification)
{
    // The list may name an application that is not found; it is passed over without a box.
    const auto application = GetApplicationByIdentification(identification, *this, m_repository);
    if (!application)
        return;

    auto *checkBox = new QCheckBox(this);
    checkBox->setObjectName(identification);
    checkBox->setIcon(application->getApplicationIcon());
    checkBox->setIconSize(QSize(32, 32));
    checkBox->setText(application->getApplicationName());
    checkBox->setToolTip(GetApplicationVersionSummary(identification, *this, m_repository));
    checkBox->setToolTipDuration(-1);
    // The mapper works on the path built from the identification, so each box acts on its own
    // application although all are made by the same code.
    new Utilities::CheckBoxToAttributeMapper(
        checkBox, m_repository, checkBox, ApplicationInstancePath(*this, identification),
        ApplicationActiveEntry(), false, Utilities::CheckBoxToAttributeMapper::AttributeToWidget);
    m_ui->layoutCheckboxes->addWidget(checkBox);
}

} // namespace SettingsWidgets
