#include "ProjectInformation.h"

namespace Shared::ProjectInformation {

ProjectInformation::ProjectInformation(const int &priority, const QString &productName,
                                       const QString &mainWindowTitle, const QPixmap &logo,
                                       const QVersionNumber &versionNumber, const QString &suffix,
                                       const QString &separator, const QString &format)
    : m_priority(priority)
    , m_productName(productName)
    , m_mainWindowTitle(mainWindowTitle)
    , m_logo(logo)
    , m_version{versionNumber, suffix, separator, format}
{}

ProjectInformation::ProjectInformation(const ProjectInformation &other) = default;

ProjectInformation::ProjectInformation(ProjectInformation &&other) noexcept
    : m_priority(other.m_priority)
    , m_productName(std::move(other.m_productName))
    , m_mainWindowTitle(std::move(other.m_mainWindowTitle))
    , m_logo(std::move(other.m_logo))
    , m_version(std::move(other.m_version))
    , m_detailProviders(std::exchange(other.m_detailProviders, {}))
{}

ProjectInformation &ProjectInformation::operator=(const ProjectInformation &other) = default;

ProjectInformation &ProjectInformation::operator=(ProjectInformation &&other) noexcept
{
    m_priority = other.m_priority;
    m_productName = std::move(other.m_productName);
    m_mainWindowTitle = std::move(other.m_mainWindowTitle);
    m_logo = std::move(other.m_logo);
    m_version = std::move(other.m_version);
    m_detailProviders = std::exchange(other.m_detailProviders, {});
    return *this;
}

ProjectInformation::~ProjectInformation() = default;

int ProjectInformation::getPriority() const
{
    return m_priority;
}

QString ProjectInformation::getProductName()
{
    return m_productName;
}

QString ProjectInformation::getMainWindowTitle()
{
    return m_mainWindowTitle;
}

std::shared_ptr<QPixmap> ProjectInformation::getApplicationLogo()
{
    return std::make_shared<QPixmap>(m_logo.copy());
}

SuffixedVersionNumber ProjectInformation::getVersionNumber()
{
    return m_version;
}

std::function<QString()>
ProjectInformation::getDetailProvider(const ProjectInformationDetail &detail)
{
    return m_detailProviders.value(detail);
}

void ProjectInformation::setDetailProvider(const ProjectInformationDetail &detail,
                                           const std::function<QString()> &provider)
{
    if (provider)
        m_detailProviders.insert(detail, provider);
    else
        m_detailProviders.remove(detail);
}

} // namespace Shared::ProjectInformation
