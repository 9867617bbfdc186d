#include "ProjectInformationProxy.h"

#include "ProgramInformation.h"

#include <Shared/ProjectInformation/ProjectInformation.h>

#include <QCoreApplication>

ProjectInformationProxy::ProjectInformationProxy(const InformationPtr &defaultInformation,
                                                 const InformationPtr &customInformation)
{
    if (defaultInformation && customInformation) {
        const bool customFirst =
            customInformation->getPriority() > defaultInformation->getPriority();
        m_primary = customFirst ? customInformation : defaultInformation;
        m_secondary = customFirst ? defaultInformation : customInformation;
    } else {
        m_primary = defaultInformation ? defaultInformation : customInformation;
    }
}

ProjectInformationProxy::~ProjectInformationProxy() = default;

int ProjectInformationProxy::getPriority() const
{
    return m_primary ? m_primary->getPriority() : -1;
}

QString ProjectInformationProxy::getProductName()
{
    if (!m_primary)
        return QString();
    const QString name = m_primary->getProductName();
    return name.isEmpty() && m_secondary ? m_secondary->getProductName() : name;
}

QString ProjectInformationProxy::getMainWindowTitle()
{
    if (!m_primary)
        return QString();
    const QString title = m_primary->getMainWindowTitle();
    return title.isEmpty() && m_secondary ? m_secondary->getMainWindowTitle() : title;
}

std::shared_ptr<QPixmap> ProjectInformationProxy::getApplicationLogo()
{
    if (!m_primary)
        return nullptr;
    const auto logo = m_primary->getApplicationLogo();
    if ((!logo || logo->isNull()) && m_secondary)
        return m_secondary->getApplicationLogo();
    return logo;
}

Shared::ProjectInformation::SuffixedVersionNumber ProjectInformationProxy::getVersionNumber()
{
    if (!m_primary)
        return {QVersionNumber(), QString(), QStringLiteral("-"), QStringLiteral("%1%2%3")};
    const auto version = m_primary->getVersionNumber();
    if (version.versionNumber.segmentCount() == 0 && m_secondary)
        return m_secondary->getVersionNumber();
    return version;
}

std::function<QString()> ProjectInformationProxy::getDetailProvider(
    const Shared::ProjectInformation::ProjectInformationDetail &detail)
{
    std::function<QString()> provider = m_primary ? m_primary->getDetailProvider(detail) : nullptr;
    if (!provider && m_secondary)
        provider = m_secondary->getDetailProvider(detail);
    if (!provider)
        provider = [] { return QString(); };
    return provider;
}

Shared::ProjectInformation::ProjectInformationInterface::Ptr CreateDefaultProjectInformation()
{
    using namespace Shared::ProjectInformation;
    const auto &version = ProgramInformation::Version();
    auto information = std::make_shared<ProjectInformation>(
        0, version.productName,
        QStringLiteral("%1 - %2").arg(version.productName, version.fileVersion),
        QPixmap(QStringLiteral(":/FrameworkGui/Icons/logo.png")),
        QVersionNumber::fromString(version.fileVersion), QString(), QStringLiteral("-"),
        QStringLiteral("%1%2%3"));
    const QString legal = version.information.getVersionInformationByIdentifier(
        Shared::VersionInformation::LegalCopyright);
    information->setDetailProvider(LegalNotice, [legal] { return legal; });
    information->setDetailProvider(LicenceText, [] {
        return QCoreApplication::translate("QObject", "Application licensing text goes here.");
    });
    information->setDetailProvider(Company, [] { return ProgramInformation::CompanyName(); });
    for (const auto line : {AddressLine1, AddressLine2, AddressLine3})
        information->setDetailProvider(line, [] { return QString(); });
    if (!ProgramInformation::Phone().isEmpty()) {
        information->setDetailProvider(Phone, [] {
            return QCoreApplication::translate(
                       "QObject", "<html><head/><body><p><span style=\"color:#aaaaaa;\">Phone: "
                                  "%1</span></p></body></html>")
                .arg(ProgramInformation::Phone());
        });
    }
    if (!ProgramInformation::Web().isEmpty()) {
        information->setDetailProvider(WebAddress, [] {
            return QCoreApplication::translate(
                       "QObject",
                       "<html><head/><body><p><span style=\"color:#aaaaaa;\">Web: </span><a "
                       "href=\"%1\"><span style=\"text-decoration: underline; "
                       "color:#888888;\">%1</span></a></p></body></html>")
                .arg(ProgramInformation::Web().toLower());
        });
    }
    if (!ProgramInformation::Email().isEmpty()) {
        information->setDetailProvider(EmailAddress, [] {
            return QCoreApplication::translate(
                       "QObject",
                       "<html><head/><body><p><span style=\"color:#aaaaaa;\">E-Mail: </span><a "
                       "href=\"mailto:%1\"><span style=\"text-decoration: underline; "
                       "color:#888888;\">%1</span></a></p></body></html>")
                .arg(ProgramInformation::Email().toLower());
        });
    }
    return information;
}
