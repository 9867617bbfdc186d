#include "ApplicationAboutWidget.h"

#include "ui_ApplicationAboutWidget.h"

#include "GetProjectInformation.h"

#include <Shared/Logging/Log.h>

#include <Utilities/ApplicationStatusEventProvider.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>

// Resources of a static library are registered explicitly; at global scope, as the macro needs.
static void ApplicationAboutWidgetInitResources()
{
    Q_INIT_RESOURCE(Pages);
}

namespace ApplicationWidgets {

ApplicationAboutWidget::ApplicationAboutWidget(QWidget *parent)
    : TranslatableWidget(parent, [this] { updateInformation(); })
    , FrameworkGuiContextUser()
    , m_ui(new Ui::ApplicationAboutWidget())
    , m_statusProvider(
          new Utilities::ApplicationStatusEventProvider(getContext()),
          [](Utilities::ApplicationStatusEventProvider *provider) { provider->deleteLater(); })
{
    ApplicationAboutWidgetInitResources();
    m_ui->setupUi(this);
    m_ui->labelLicenseDetails->show();
    m_ui->labelExternalLicenseDownload->hide();
    connect(m_statusProvider.get(),
            &Utilities::ApplicationStatusEventProvider::applicationStatusChanged, this,
            &ApplicationAboutWidget::onApplicationStatusChanged);
    updateInformation();
}

ApplicationAboutWidget::~ApplicationAboutWidget()
{
    delete m_ui;
    m_ui = nullptr;
}

void ApplicationAboutWidget::updateInformation()
{
    // A language change can arrive while the bases are still being built or torn down.
    if (!m_ui)
        return;
    m_ui->retranslateUi(this);
    if (!m_projectInformation)
        m_projectInformation = GetProjectInformation(getContext());
    if (!m_projectInformation)
        return;
    // The information is shared; its getters are not const, its state is the publisher's.
    auto *information = const_cast<Shared::ProjectInformation::ProjectInformationInterface *>(
        m_projectInformation.get());

    using Detail = Shared::ProjectInformation::ProjectInformationDetail;
    const std::pair<Detail, QLabel *> details[] = {
        {Detail::LegalNotice, m_ui->labelCopyRight}, {Detail::LicenceText, m_ui->labelLicense},
        {Detail::Company, m_ui->labelCompany},       {Detail::AddressLine1, m_ui->labelAddress1},
        {Detail::AddressLine2, m_ui->labelAddress2}, {Detail::AddressLine3, m_ui->labelAddress3},
        {Detail::Phone, m_ui->labelPhone},           {Detail::WebAddress, m_ui->labelWeb},
        {Detail::EmailAddress, m_ui->labelEMail},
    };
    for (const auto &[detail, label] : details) {
        const auto provider = information->getDetailProvider(detail);
        label->setText(provider ? provider() : QString());
    }
    m_ui->labelProduct->setText(information->getProductName());
    m_ui->labelVersion->setText(FormatVersionNumber(information->getVersionNumber()));

    const auto logo = information->getApplicationLogo();
    const QPixmap picture = (logo && !logo->isNull())
                                ? *logo
                                : QPixmap(QStringLiteral(":/FrameworkGui/Icons/logo.png"));
    m_ui->labelLogo->setPixmap(picture.scaled(m_ui->labelLogo->width(), m_ui->labelLogo->height(),
                                              Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ApplicationAboutWidget::onApplicationStatusChanged(const QString &currentStatus)
{
    if (currentStatus == QLatin1String("ready"))
        updateInformation();
}

void ApplicationAboutWidget::on_labelLicenseDetails_linkActivated(const QString &)
{
    const QDir applicationDirectory(QCoreApplication::applicationDirPath());
    const QString licenseFilePath =
        applicationDirectory.absoluteFilePath(QStringLiteral("licensing"));
    if (QFileInfo::exists(licenseFilePath)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(licenseFilePath));
        return;
    }
    MODULE_LOG().warning()
        << "ApplicationAboutWidget::on_labelLicenseDetails_linkActivated() missing license file, "
        << "falling back to directory licenseFilePath=" << licenseFilePath;
    QDesktopServices::openUrl(QUrl::fromLocalFile(applicationDirectory.absolutePath()));
}

void ApplicationAboutWidget::on_labelExternalLicenseDownload_linkActivated(const QString &)
{}

} // namespace ApplicationWidgets
