/*
 * Extends a text-encoded list in the application configuration by reading the whole text,
 * splitting it, adding the new elements and writing the joined text back. Nothing here locks the
 * steps together, so calls for one path must be serialised by the caller.
 */
#include "AttributeLists.h"

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Shared/Logging/Log.h>

#include <Utilities/AttributeLists.h>
#include <Utilities/CoreLibrary.h>

namespace Ambrisk::utils {

bool AppendElementsToAttributeList(const QStringList &pathElements, const QStringList &elements,
                                   const Bramlet::Notification::UpdatePoint &point)
{
    const auto repository = ::Utilities::GetAppConfigRepositoryInterface();
    if (!repository) {
        MODULE_LOG().warning() << "Utilities::AppendElementsToAttributeList() could not get "
                                  "application repository";
        return false;
    }
    const auto query = repository->getAttributesQueryInterface();
    const auto manipulation = repository->getAttributesManipulationInterface();
    if (!query || !manipulation)
        return false;
    const QString separator = ::Utilities::GetApplicationConfigListSeparator(QStringLiteral(";"));
    const QString path = repository->getPathFromPathElements(pathElements);
    const auto attribute = query->getAttribute(path);
    // A missing attribute counts as an empty list, so the first append writes just the new
    // elements.
    const QString text = attribute ? attribute->getValue<QString>(QString()) : QString();
    // Duplicates are kept. With ";" as separator, "a;;b" plus "c" is written back as "a;b;c".
    const QStringList list = text.split(separator, Qt::SkipEmptyParts) + elements;
    return manipulation->writeAttributeValue(path, list.join(separator), point) ==
           Bramlet::Notification::UpdateSucceeded;
}

} // namespace Ambrisk::utils
