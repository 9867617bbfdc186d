#pragma once

#include <Shared/Export.h>
#include <Shared/ProjectInformation/ProjectInformationInterface.h>

#include <QMap>

namespace Shared::ProjectInformation {

// Fixed product texts and a table of providers that make the detail texts on demand.
class QUENBY_EXPORT ProjectInformation : public ProjectInformationInterface
{
public:
    ProjectInformation(const int &priority, const QString &productName,
                       const QString &mainWindowTitle, const QPixmap &logo,
                       const QVersionNumber &versionNumber, const QString &suffix,
                       const QString &separator, const QString &format);
    ProjectInformation(const ProjectInformation &other);
    ProjectInformation(ProjectInformation &&other) noexcept;
    ProjectInformation &operator=(const ProjectInformation &other);
    ProjectInformation &operator=(ProjectInformation &&other) noexcept;
    ~ProjectInformation() override;

    int getPriority() const override;
    QString getProductName() override;
    QString getMainWindowTitle() override;
    // A new copy of the logo on every call.
    std::shared_ptr<QPixmap> getApplicationLogo() override;
    SuffixedVersionNumber getVersionNumber() override;
    // An empty function when the detail has no provider.
    std::function<QString()> getDetailProvider(const ProjectInformationDetail &detail) override;

    // An empty function removes the detail's provider.
    void setDetailProvider(const ProjectInformationDetail &detail,
                           const std::function<QString()> &provider);

private:
    int m_priority;
    QString m_productName;
    QString m_mainWindowTitle;
    QPixmap m_logo;
    SuffixedVersionNumber m_version;
    QMap<ProjectInformationDetail, std::function<QString()>> m_detailProviders;
};

} // namespace Shared::ProjectInformation
