#pragma once

#include <Shared/ProjectInformation/ProjectInformationInterface.h>

// Answers from the better of two project informations: the primary is the only one present,
// or of two the one with the greater priority (the default one on equal priority); the
// secondary fills in what the primary leaves empty.
class ProjectInformationProxy : public Shared::ProjectInformation::ProjectInformationInterface
{
public:
    using InformationPtr = Shared::ProjectInformation::ProjectInformationInterface::Ptr;

    ProjectInformationProxy(const InformationPtr &defaultInformation,
                            const InformationPtr &customInformation);
    ~ProjectInformationProxy() override;

    int getPriority() const override;
    QString getProductName() override;
    QString getMainWindowTitle() override;
    std::shared_ptr<QPixmap> getApplicationLogo() override;
    Shared::ProjectInformation::SuffixedVersionNumber getVersionNumber() override;
    std::function<QString()>
    getDetailProvider(const Shared::ProjectInformation::ProjectInformationDetail &detail) override;

private:
    InformationPtr m_primary;
    InformationPtr m_secondary;
};

// The program's own project information (priority 0): product name, title "<product> -
// <file version>", logo, version and the about texts from the version resource.
Shared::ProjectInformation::ProjectInformationInterface::Ptr CreateDefaultProjectInformation();
