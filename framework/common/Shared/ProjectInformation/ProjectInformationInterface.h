#pragma once

#include <Shared/Export.h>

#include <QMetaType>
#include <QPixmap>
#include <QString>
#include <QVersionNumber>

#include <functional>
#include <memory>

namespace Shared::ProjectInformation {

// The version the main program shows, composed from these parts with the format.
struct SuffixedVersionNumber
{
    QVersionNumber versionNumber;
    QString suffix;
    QString separator;
    QString format;
};

// The detail texts of the about page.
enum ProjectInformationDetail : int {
    LegalNotice = 0,
    LicenceText = 1,
    Company = 2,
    AddressLine1 = 3,
    AddressLine2 = 4,
    AddressLine3 = 5,
    Phone = 6,
    WebAddress = 7,
    EmailAddress = 8
};

// What the main program shows of the product: title, logo, name, version and about texts.
class QUENBY_INTERFACE ProjectInformationInterface
{
public:
    using Ptr = std::shared_ptr<ProjectInformationInterface>;
    using ConstPtr = std::shared_ptr<const ProjectInformationInterface>;

    virtual ~ProjectInformationInterface() = default;
    virtual int getPriority() const = 0;
    virtual QString getProductName() = 0;
    virtual QString getMainWindowTitle() = 0;
    virtual std::shared_ptr<QPixmap> getApplicationLogo() = 0;
    virtual SuffixedVersionNumber getVersionNumber() = 0;
    virtual std::function<QString()> getDetailProvider(const ProjectInformationDetail &detail) = 0;
};

// How the project information travels through the configuration repository.
using ProjectInformationInterfaceConstPtr = ProjectInformationInterface::ConstPtr;

} // namespace Shared::ProjectInformation

Q_DECLARE_METATYPE(Shared::ProjectInformation::ProjectInformationInterfaceConstPtr)
