#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QVariant>

namespace Utilities::Widgets::Private {

// The locale the numeric widgets format and parse with: the application's "current_language".
inline QLocale CurrentLanguage()
{
    return qApp->property("current_language").value<QLocale>();
}

} // namespace Utilities::Widgets::Private
