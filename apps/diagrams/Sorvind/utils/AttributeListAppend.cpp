/*
 * Guards the library's list append with a check for the configuration repository, and reads the
 * current language from a property of the application object.
 */
#include "utils/AttributeListAppend.h"

#include "utils/SorvindKeys.h"

#include <Shared/Logging/Log.h>

#include <Utilities/AttributeLists.h>
#include <Utilities/CoreLibrary.h>

#include <QCoreApplication>
#include <QLocale>
#include <QVariant>

namespace utils {

bool AppendElementsToAttributeList(const QString &path, const QStringList &elements,
                                   const Bramlet::Notification::UpdatePoint &point)
{
    if (!Utilities::GetAppConfigRepositoryInterface()) {
        MODULE_LOG().warning()
            << "Utilities::AppendElementsToAttributeList() could not get application repository";
        return false;
    }
    // The qualification matters: unqualified, the name would find this function and recurse.
    return Utilities::AppendElementsToAttributeList(path, elements, point);
}

QString Keys::CurrentLanguage()
{
    // Without an application, or with the property unset, the variant is invalid and the result
    // names the default QLocale.
    const QVariant language = QCoreApplication::instance()
                                  ? QCoreApplication::instance()->property("current_language")
                                  : QVariant();
    return language.value<QLocale>().name();
}

} // namespace utils
