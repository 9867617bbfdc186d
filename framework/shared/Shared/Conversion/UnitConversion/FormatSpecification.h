#pragma once

#include <Shared/Export.h>

#include <QChar>
#include <QJsonValue>
#include <QLocale>
#include <QRegularExpression>
#include <QString>

namespace Shared::Conversion::UnitConversion {

// How one number is printed: "width;format;precision;padding", e.g. "0;f;2" or "10;e;+3;#".
class QUENBY_EXPORT FormatSpecification
{
public:
    FormatSpecification(const QString &text = QStringLiteral("0;g;-1; "));
    // Rebuilds the text from the source's four fields and parses it again.
    FormatSpecification(const FormatSpecification &other);
    FormatSpecification &operator=(const FormatSpecification &other);
    virtual ~FormatSpecification();

    static FormatSpecification ParseFormatSpecificationFromJson(const QJsonValue &value);

    bool isValid() const;

    int &fieldWidth();
    int fieldWidth() const;
    int &precision();
    int precision() const;
    QChar &padding();
    QChar padding() const;

    // The format character alone.
    QString formatSpecification() const;

    // Prints the value into the lowest-numbered placeholder of the pattern.
    QString formatDouble(const double &value, const QLocale &locale, const QString &pattern) const;

private:
    void parse(const QString &text);

    QRegularExpression m_expression;
    QString m_text;
    bool m_valid = false;
    int m_fieldWidth = 0;
    QChar m_format = QLatin1Char('g');
    int m_precision = -1;
    QChar m_padding = QLatin1Char(' ');
};

} // namespace Shared::Conversion::UnitConversion
