/*
 * Reads the project information that is published as an attribute below a context, and turns a
 * version with an optional suffix into text. The lookup gives null at the first step that fails,
 * so callers have one case to check.
 */
#include "GetProjectInformation.h"

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

Shared::ProjectInformation::ProjectInformationInterfaceConstPtr
GetProjectInformation(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context)
{
    using Shared::ProjectInformation::ProjectInformationInterfaceConstPtr;
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    if (!repository || !context)
        return nullptr;
    const QString path = repository->getPathFromPathElements(
        context->getGuiContextByType(Shared::GuiContexts::Type(0))
        << QStringLiteral("project_information"));
    const auto attribute = repository->getAttributesQueryInterface()->getAttribute(path);
    if (!attribute)
        return nullptr;
    QVariant value;
    // The value is requested as exactly this pointer type, so the conversion below finds what it
    // expects.
    if (!attribute->readValue(value, qMetaTypeId<ProjectInformationInterfaceConstPtr>()))
        return nullptr;
    return value.value<ProjectInformationInterfaceConstPtr>();
}

QString FormatVersionNumber(const Shared::ProjectInformation::SuffixedVersionNumber &version)
{
    const QString dotted = version.versionNumber.toString();
    if (version.suffix.isEmpty())
        return dotted;
    // Each arg call fills the lowest-numbered place marker left: a format "%1%2%3" with 1.2.0, "-"
    // and "beta" gives "1.2.0-beta".
    return version.format.arg(dotted, 0, QLatin1Char(' '))
        .arg(version.separator, 0, QLatin1Char(' '))
        .arg(version.suffix, 0, QLatin1Char(' '));
}
