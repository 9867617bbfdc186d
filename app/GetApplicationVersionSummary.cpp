/*
 * Turns one application's version attributes into text. The context gives the path prefix, the
 * repository joins it with the identification into a wildcard pattern, and each matching attribute
 * with a non-empty value adds a line.
 */
#include "GetApplicationVersionSummary.h"

#include <Utilities/GuiContextVisitor.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QRegularExpression>

QString GetApplicationVersionSummary(
    const QString &identification, const Utilities::GuiContextVisitor &visitor,
    const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &repository)
{
    if (!repository)
        return QString();
    const auto context = visitor.getContext();
    const QStringList versions =
        context ? context->getGuiContextByType(Shared::GuiContexts::Versions) : QStringList();
    const QString pattern = repository->getPathFromPathElements(
        versions + QStringList{identification, QStringLiteral("version"), QStringLiteral("*")});
    // The lookahead matches the empty place before a capital, so the split loses no letter:
    // "FileVersion" becomes "File Version", but "GUIVersion" becomes "G U I Version".
    static const QRegularExpression capitalStart(QStringLiteral("(?=[A-Z])"));
    QString summary;
    for (const auto &attribute :
         repository->getAttributesQueryInterface()->queryAttributes(pattern)) {
        const QString value = attribute->getValue<QString>(QString());
        if (value.isEmpty())
            continue;
        summary += attribute->getName().split(capitalStart, Qt::SkipEmptyParts).join(' ') +
                   QStringLiteral(": ") + value + QLatin1Char('\n');
    }
    // Drops the line feed that the loop leaves after the last line.
    return summary.trimmed();
}
