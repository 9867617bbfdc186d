#pragma once

// Values of the installation's settings (the application's system-wide settings) that the tool
// modules read; each falls back to its default when the installation does not set it.
#include <QCoreApplication>
#include <QSettings>
#include <QString>
#include <QVariant>

namespace Tools {

// The installation's value of group/key, or the default.
inline Q_DECL_HIDDEN QVariant InstallationValue(const QString &group, const QString &key,
                                                const QVariant &defaultValue)
{
    QSettings installation(QSettings::NativeFormat, QSettings::SystemScope,
                           QCoreApplication::organizationName(),
                           QCoreApplication::applicationName());
    installation.beginGroup(group);
    return installation.value(key, defaultValue);
}

// "Logging"/"MaximumMessages": how many log lines a page keeps and shows; the oldest go first.
inline Q_DECL_HIDDEN int MaximumLogMessages()
{
    constexpr int defaultMaximum = 100000;
    bool ok = false;
    const int maximum = InstallationValue(QStringLiteral("Logging"),
                                          QStringLiteral("MaximumMessages"), defaultMaximum)
                            .toInt(&ok);
    return ok && maximum > 0 ? maximum : defaultMaximum;
}

} // namespace Tools
