/*
 * Builds a settings page from two application lists kept in the repository. Each list has its own
 * watcher, whose updateSuccessful signal reaches a slot that hands the old and new values to
 * FollowListAttributeChange, along with a lambda that adds the widget for one identification.
 * Default applications become check boxes bound to an attribute, background applications become
 * icon rows without a binding. On a language change the page renews the captions of the check
 * boxes itself, while the icon rows renew theirs through their text provider.
 */
#include "DefaultApplicationsWidget.h"

#include "ui_DefaultApplicationsWidget.h"

#include "ApplicationPaths.h"
#include "GetApplicationVersionSummary.h"
#include "GetApplications.h"
#include "ListAttributeChange.h"
#include "SettingsWidgets/LabeledIconWidget.h"

#include <Utilities/AttributeLists.h>
#include <Utilities/CheckBoxToAttributeMapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCheckBox>
#include <QVBoxLayout>

// Resources of a static library are registered explicitly; at global scope, as the macro needs.
static void DefaultApplicationsWidgetInitResources()
{
    Q_INIT_RESOURCE(Control);
}

namespace SettingsWidgets {

DefaultApplicationsWidget::DefaultApplicationsWidget(QWidget *parent)
    : TranslatableWidget(parent, [this] { onRetranslateUi(); })
    , FrameworkGuiContextUser()
    , m_ui(new Ui::DefaultApplicationsWidget())
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
{
    // Q_INIT_RESOURCE has to run before anything looks up a resource of the library, hence the
    // call ahead of setupUi().
    DefaultApplicationsWidgetInitResources();
    m_defaultNamesWatcher = std::make_shared<Utilities::NotificationWrapper>(
        m_repository, ApplicationListPath(*this, DefaultApplicationList()), true, false);
    m_backgroundNamesWatcher = std::make_shared<Utilities::NotificationWrapper>(
        m_repository, ApplicationListPath(*this, BackgroundApplicationList()), true, false);
    // The form has to exist before a watcher is activated, because the add methods put their
    // widgets into its layouts.
    m_ui->setupUi(this);
    connect(m_defaultNamesWatcher.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            &DefaultApplicationsWidget::onDefaultApplicationNamesChanged);
    // Activated after the connect, as a signal sent during the activation would otherwise reach no
    // slot.
    m_defaultNamesWatcher->setActive(true);
    connect(m_backgroundNamesWatcher.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            &DefaultApplicationsWidget::onBackgroundApplicationNamesChanged);
    m_backgroundNamesWatcher->setActive(true);
}

DefaultApplicationsWidget::~DefaultApplicationsWidget()
{
    // This frees only the generated structure of pointers. The widgets are children of the page
    // and go with the QWidget base, which is destroyed after this body; the null pointer makes
    // onRetranslateUi() return early from here on.
    delete m_ui;
    m_ui = nullptr;
}

void DefaultApplicationsWidget::onDefaultApplicationNamesChanged(const QString &,
                                                                 const QVariant &newValue,
                                                                 const QVariant &oldValue)
{
    // Unchecking a box that leaves goes through its binding and switches the application off.
    FollowListAttributeChange<QCheckBox>(
        *this, newValue, oldValue,
        [this](const QString &identification) { addDefaultApplication(identification); });
}

void DefaultApplicationsWidget::onBackgroundApplicationNamesChanged(const QString &,
                                                                    const QVariant &newValue,
                                                                    const QVariant &oldValue)
{
    // The template argument is the type that addBackgroundApplication() creates, so the two have
    // to change together.
    FollowListAttributeChange<LabeledIconWidget>(
        *this, newValue, oldValue,
        [this](const QString &identification) { addBackgroundApplication(identification); });
}

void DefaultApplicationsWidget::onRetranslateUi()
{
    if (!m_ui)
        return;
    // Covers only the texts defined in the form. The check boxes were added at run time and get
    // their captions in the loop below.
    m_ui->retranslateUi(this);
    for (QCheckBox *checkBox : findChildren<QCheckBox *>()) {
        // The page keeps no pointer to the application of a box, so the identification stored by
        // addDefaultApplication() leads back to it.
        const auto application = GetApplicationByIdentification(
            checkBox->property("application_id").toString(), *this, m_repository);
        if (application) {
            checkBox->setText(application->getApplicationName());
        } else {
            // The application can no longer be found. Hiding takes the box off the page at once,
            // while deleteLater() leaves the destruction to the event loop, so no box disappears
            // during this walk over the children.
            checkBox->hide();
            checkBox->deleteLater();
        }
    }
}

void DefaultApplicationsWidget::addDefaultApplication(const QString &identification)
{
    // A listed identification for which no application is found gets no check box.
    const auto application = GetApplicationByIdentification(identification, *this, m_repository);
    if (!application)
        return;

    auto *checkBox = new QCheckBox(this);
    checkBox->setObjectName(identification);
    checkBox->setIcon(application->getApplicationIcon());
    checkBox->setIconSize(QSize(32, 32));
    checkBox->setText(application->getApplicationName());
    checkBox->setProperty("application_id", identification);
    checkBox->setToolTip(GetApplicationVersionSummary(identification, *this, m_repository));
    // With -1 Qt derives the display time from the length of the tool tip, so a long summary stays
    // readable.
    checkBox->setToolTipDuration(-1);
    // Ties the box to the active entry under the application's instance path, which is why this
    // class has no handler for clicks on the box.
    new Utilities::CheckBoxToAttributeMapper(
        checkBox, m_repository, checkBox, ApplicationInstancePath(*this, identification),
        ApplicationActiveEntry(), false, Utilities::CheckBoxToAttributeMapper::AttributeToWidget);
    m_ui->layoutCheckboxes->addWidget(checkBox);
}

void DefaultApplicationsWidget::addBackgroundApplication(const QString &identification)
{
    const auto application = GetApplicationByIdentification(identification, *this, m_repository);
    if (!application)
        return;

    // The row can outlive the application. A shared pointer captured by the provider would keep
    // the application alive as long as the row; with the weak one the caption becomes empty once
    // the application is gone.
    const Utilities::ApplicationPlugins::ApplicationPluginInterfaceWeakPtr weakApplication =
        application;
    auto *icon = new LabeledIconWidget(
        application->getApplicationIcon(),
        [weakApplication] {
            const auto current = weakApplication.lock();
            return current ? current->getApplicationName() : QString();
        },
        this);
    icon->setObjectName(identification);
    icon->setProperty("application_id", identification);
    icon->setToolTip(GetApplicationVersionSummary(identification, *this, m_repository));
    icon->setToolTipDuration(-1);
    m_ui->layoutModules->addWidget(icon);
}

} // namespace SettingsWidgets
