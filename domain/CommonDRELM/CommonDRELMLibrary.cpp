#include "CommonDRELMLibrary.h"

#include <Shared/Logging/Log.h>
#include <Shared/ProjectInformation/ProjectInformation.h>
#include <Shared/VersionInformation/VersionInformation.h>

#include <Utilities/ApplicationModules/ApplicationModuleExports.h>

#include <QFileInfo>
#include <QPixmap>

// The library's catalogues are registered by a static object of their own, which may come after
// the library object: the object registers them before it looks for them.
static QStringList CommonDRELMLibraryTranslationDirectories()
{
    Q_INIT_RESOURCE(TrastorPartsTranslations);
    return {QStringLiteral(":/Translations")};
}

namespace {

const int CommonDRELMLibraryPriority = 100;

// Constructed when the library is loaded, destroyed when it is unloaded.
CommonDRELMLibrary CommonDRELMLibraryInstance;

} // namespace

CommonDRELMLibrary::CommonDRELMLibrary()
    : Shared::Localization::TranslationResourceLoader(
          nullptr, CommonDRELMLibraryTranslationDirectories(), QStringLiteral("CommonDRELM"),
          QStringLiteral("_"), QString())
{}

CommonDRELMLibrary::~CommonDRELMLibrary() = default;

namespace CommonDRELM {

QFileInfo GetLibraryFileInfo()
{
    return Utilities::ApplicationModules::GetModuleFileInfo();
}

std::shared_ptr<Shared::ProjectInformation::ProjectInformationInterface>
MakeProjectInformation(const Shared::VersionInformation::VersionInformation &version)
{
    using Shared::VersionInformation::Identifier;
    const auto value = [&version](Identifier identifier) {
        return version.getVersionInformationByIdentifier(identifier);
    };
    const QVersionNumber number = QVersionNumber::fromString(value(Identifier::FileVersion));
    // The text after the last "(c)" of the copyright line, in lower case.
    const QString holder =
        value(Identifier::LegalCopyright).toLower().split(QStringLiteral("(c)")).last();
    const QString company = value(Identifier::CompanyName);
    auto information = std::make_shared<Shared::ProjectInformation::ProjectInformation>(
        CommonDRELMLibraryPriority, QString(),
        QStringLiteral("%1 - %2").arg(value(Identifier::ProductName), number.toString()),
        QPixmap(QStringLiteral(":/FrameworkGui/Icons/logo.png")), number,
        value(Identifier::VersionHash), QStringLiteral(" "), QStringLiteral("%1%2(%3)"));
    information->setDetailProvider(Shared::ProjectInformation::LegalNotice, [holder, company] {
        return QStringLiteral("\u00a9 %1 %2").arg(holder, company);
    });
    return information;
}

} // namespace CommonDRELM

int loadProjectInformation(
    std::shared_ptr<Shared::ProjectInformation::ProjectInformationInterface> *result)
{
    Shared::VersionInformation::VersionInformation version;
    version.addVersionInformationData(QStringLiteral("Trastor"),
                                      QStringLiteral(":/CommonDRELM.vft"),
                                      CommonDRELM::GetLibraryFileInfo().absoluteFilePath());
    if (result)
        *result = CommonDRELM::MakeProjectInformation(version);
    return 0;
}
