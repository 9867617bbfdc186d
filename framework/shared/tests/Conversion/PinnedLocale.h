#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QVariant>

namespace ConversionTesting {

// Makes a test independent of the machine's locale: the locale is put first in the list of
// locales that read number texts ("current_language") and becomes Qt's default locale.
class PinnedLocale
{
public:
    // The C locale writes a point as decimal separator and no group separators.
    explicit PinnedLocale(const QLocale &locale = QLocale::c())
        : m_previousLanguage(qApp->property("current_language")), m_previousDefault(QLocale())
    {
        qApp->setProperty("current_language", QVariant::fromValue(locale));
        QLocale::setDefault(locale);
    }
    ~PinnedLocale()
    {
        qApp->setProperty("current_language", m_previousLanguage);
        QLocale::setDefault(m_previousDefault);
    }
    PinnedLocale(const PinnedLocale &) = delete;
    PinnedLocale &operator=(const PinnedLocale &) = delete;

private:
    QVariant m_previousLanguage;
    QLocale m_previousDefault;
};

} // namespace ConversionTesting
