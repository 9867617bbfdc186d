/*
 * Tries a text as a duration first, and as a file size only when that gives no duration above the
 * minimum. A result at or below the caller's minimum counts as no match. The value in the returned
 * object is whole seconds or whole bytes, cut toward zero.
 */
#include "CommonDRELM/Conversion/DurationOrFileSize.h"

#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/Conversion/TimeValueConverter.h>

#include <QCoreApplication>
#include <QLocale>

namespace CommonDRELM::Conversion {

QJsonObject TryToConvertStringIntoDurationOrFileSize(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const QString &text,
    const double &minimumDuration, const double &minimumFileSize)
{
    // The duration converter reads milliseconds.
    const Utilities::Conversion::TimeValueConverter durations(
        Shared::Conversion::DateTime::DurationFormatting, QString());
    const double milliseconds = durations.parseString(text, -1.0, nullptr);
    // "1 h 30 m" is 5400000 milliseconds and so 5400.0 seconds. A negative result becomes -1.0
    // instead of being scaled down toward zero.
    const double seconds = milliseconds < 0 ? -1.0 : milliseconds / 1000.0;
    // The limit is compared before the cut: with a minimum of 90, 90.7 seconds passes and is
    // stored as 90.
    if (seconds > minimumDuration)
        return QJsonObject{{QStringLiteral("type"), QStringLiteral("duration")},
                           {QStringLiteral("value"), double(qint64(seconds))}};

    Utilities::Conversion::NamedConverter sizes(
        context, QStringLiteral("DrelmFileSizeConversion"),
        [] {
            return QCoreApplication::instance()
                       ? QCoreApplication::instance()->property("current_language").toLocale()
                       : QLocale();
        },
        qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>());
    sizes.setOption(QStringLiteral("allowNegativeValue"), QVariant());
    sizes.setParsingOption(QStringLiteral("allowValueOnly"));
    sizes.setParsingOption(QStringLiteral("allowValueAndPrefixOnly"));
    const double bytes = sizes.parseString(text, -1.0, nullptr);
    if (bytes > minimumFileSize)
        return QJsonObject{{QStringLiteral("type"), QStringLiteral("filesize")},
                           {QStringLiteral("value"), double(qint64(bytes))}};
    return QJsonObject();
}

} // namespace CommonDRELM::Conversion
