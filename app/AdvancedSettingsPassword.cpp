#include "AdvancedSettingsPassword.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QSettings>

const char *const AdvancedSettingsPasswordDigestKey = "AdvancedSettingsPasswordDigest";

QString GetAdvancedSettingsPasswordPrefix()
{
    static const QString prefix = QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayLiteral("Ost#r3l"), QCryptographicHash::Sha512).toHex());
    return prefix;
}

bool CheckAdvancedSettingsPassword(const QVariant &enteredDigest)
{
    const QSettings installation(QSettings::NativeFormat, QSettings::SystemScope,
                                 QCoreApplication::organizationName(),
                                 QCoreApplication::applicationName());
    const QByteArray expected = installation.value(QLatin1String(AdvancedSettingsPasswordDigestKey))
                                    .toString()
                                    .trimmed()
                                    .toLower()
                                    .toLatin1();
    if (expected.isEmpty())
        return false;

    const QByteArray entered = enteredDigest.toByteArray();
    if (entered.size() != expected.size())
        return false;
    // Compares every byte, so the time taken tells nothing about the digest.
    char difference = 0;
    for (int index = 0; index < expected.size(); ++index)
        difference |= entered.at(index) ^ expected.at(index);
    return difference == 0;
}
