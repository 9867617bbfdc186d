#include "ApplicationSettingsWidget.h"

#include "ui_ApplicationSettingsWidget.h"

#include "AdvancedSettingsPassword.h"
#include "ApplicationPaths.h"
#include "PasswordInputWidget.h"
#include "SettingsWidgets/ApplicationSettingsContentWidget.h"

#include <Shared/Widgets/FloatingInputWidget.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QPushButton>

// Resources of a static library are registered explicitly; at global scope, as the macro needs.
static void ApplicationSettingsWidgetInitResources()
{
    Q_INIT_RESOURCE(Settings);
}

namespace ApplicationWidgets {

ApplicationSettingsWidget::ApplicationSettingsWidget(QWidget *parent)
    : TranslatableWidget(parent,
                         [this] {
                             if (m_ui)
                                 m_ui->retranslateUi(this);
                         })
    , FrameworkGuiContextUser()
    , m_ui(new Ui::ApplicationSettingsWidget())
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
{
    ApplicationSettingsWidgetInitResources();
    m_passwordWatcher = std::make_shared<Utilities::NotificationWrapper>(
        m_repository, AdvancedSettingsPasswordPath(*this), true, false);
    m_ui->setupUi(this);
    m_ui->pageApplicationSettings->setApplicationButtonsLayout(
        m_ui->verticalLayoutSettingsWidgetButtons);

    connect(m_ui->btnApplicationSettings, &QPushButton::toggled,
            m_ui->widgetApplicationSettingsButtons, &QWidget::setVisible);
    m_ui->widgetApplicationSettingsButtons->setVisible(m_ui->btnApplicationSettings->isChecked());
    connect(m_ui->pageApplicationSettings,
            &SettingsWidgets::ApplicationSettingsContentWidget::pagesAvailable,
            m_ui->btnApplicationSettings, &QWidget::setVisible);
    m_ui->btnApplicationSettings->hide();

    connect(m_passwordWatcher.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            &ApplicationSettingsWidget::onAdvancedSettingsPasswordProvided);
    m_passwordWatcher->setActive(true);

    showPage(m_ui->pageCommonSettings, m_ui->btnCommonSettings);
    m_ui->btnServiceApplications->hide();
}

ApplicationSettingsWidget::~ApplicationSettingsWidget()
{
    delete m_ui;
    m_ui = nullptr;
}

void ApplicationSettingsWidget::onAdvancedSettingsPasswordProvided(const QString &,
                                                                   const QVariant &newValue,
                                                                   const QVariant &)
{
    const bool accepted = CheckAdvancedSettingsPassword(QVariant(newValue.toByteArray()));
    if (!accepted && m_ui->btnAdvancedSettings->isChecked())
        m_ui->btnAdvancedSettings->setChecked(false);
    m_ui->btnServiceApplications->setVisible(accepted);
    if (accepted)
        showPage(m_ui->pageServiceApplications, m_ui->btnServiceApplications);
    else
        showPage(m_ui->pageCommonSettings, m_ui->btnCommonSettings);
}

void ApplicationSettingsWidget::on_btnAdvancedSettings_clicked()
{
    if (!m_ui->btnAdvancedSettings->isChecked()) {
        writePasswordDigest(QString());
        return;
    }
    auto *passwordWidget =
        new PasswordInputWidget(GetAdvancedSettingsPasswordPrefix(), QCryptographicHash::Sha512);
    connect(passwordWidget, &PasswordInputWidget::passwordEntered, this,
            &ApplicationSettingsWidget::writePasswordDigest);
    new Shared::Widgets::FloatingInputWidget(
        m_ui->btnAdvancedSettings, passwordWidget, Shared::Widgets::FloatingInputWidget::PlaceAbove,
        Shared::Widgets::FloatingInputWidget::RelativeToWidget,
        Shared::Widgets::FloatingInputWidget::AlignToCenter, 9,
        Qt::Popup | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint, Qt::WindowModal,
        QMargins(0, 0, 0, 0));
}

void ApplicationSettingsWidget::on_btnCommonSettings_clicked()
{
    showPage(m_ui->pageCommonSettings, sender());
}

void ApplicationSettingsWidget::on_btnDefaultApplications_clicked()
{
    showPage(m_ui->pageDefaultApplications, sender());
}

void ApplicationSettingsWidget::on_btnServiceApplications_clicked()
{
    showPage(m_ui->pageServiceApplications, sender());
}

void ApplicationSettingsWidget::on_btnApplicationSettings_clicked()
{
    showPage(m_ui->pageApplicationSettings, sender());
}

void ApplicationSettingsWidget::showPage(QWidget *page, const QObject *button)
{
    m_ui->settingsPages->setCurrentIndex(m_ui->settingsPages->indexOf(page));
    for (QPushButton *settingsButton : findChildren<QPushButton *>()) {
        if (settingsButton->dynamicPropertyNames().contains(QByteArrayLiteral("settingsButton")))
            settingsButton->setChecked(settingsButton == button);
    }
}

void ApplicationSettingsWidget::writePasswordDigest(const QString &digest)
{
    const QString path = AdvancedSettingsPasswordPath(*this);
    const auto manipulation = m_repository->getAttributesManipulationInterface();
    // Nothing else creates the entry; the first digest does.
    if (!m_repository->getAttributesQueryInterface()->getAttribute(path)) {
        manipulation->createAttribute(path, digest, Bramlet::Notification::AnyCreatePoint,
                                      Bramlet::AppConfig::ReadWriteAccess);
        return;
    }
    manipulation->writeAttributeValue(path, digest, Bramlet::Notification::AnyUpdatePoint);
}

} // namespace ApplicationWidgets
