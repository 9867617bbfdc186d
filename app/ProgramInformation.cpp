#include "ProgramInformation.h"

#include "GetModuleFileInfo.h"

#include <QCoreApplication>

namespace ProgramInformation {

const VersionRecord &Version()
{
    static const VersionRecord record = [] {
        using namespace Shared::VersionInformation;
        VersionRecord version;
        version.information =
            VersionInformation(QStringLiteral("Version"), QStringLiteral(":/FrameworkGui.vft"),
                               GetModuleFileInfo().absoluteFilePath());
        version.fileVersion = version.information.getVersionInformationByIdentifier(FileVersion);
        version.productName = version.information.getVersionInformationByIdentifier(ProductName);
        version.companyName = version.information.getVersionInformationByIdentifier(
            Shared::VersionInformation::CompanyName);
        return version;
    }();
    return record;
}

QString VersionText()
{
    const auto &information = Version().information;
    const auto mapping = information.getVersionIdentifierMapping();
    QString text = QCoreApplication::translate("QObject", "Version Information:\n\n");
    for (const auto identifier : mapping.getIdentifiers()) {
        text += QStringLiteral("  %1: %2\n")
                    .arg(mapping.getIdentifierStringByIdentifier(identifier),
                         information.getVersionInformationByIdentifier(identifier));
    }
    return text + QLatin1Char('\n');
}

QString ContactText()
{
    QString text = QCoreApplication::translate("QObject", "Contact Information:\n\n");
    text += QStringLiteral("  ") + CompanyName() + QLatin1Char('\n');
    for (int line = 1; line <= 3; ++line)
        text += QStringLiteral("  ") + AddressLine(line) + QLatin1Char('\n');
    text += QStringLiteral("  Phone: ") + Phone() + QLatin1Char('\n');
    text += QStringLiteral("  E-Mail: ") + Email() + QLatin1Char('\n');
    text += QStringLiteral("  Web: ") + Web() + QLatin1Char('\n');
    return text + QLatin1Char('\n');
}

} // namespace ProgramInformation
