#include "UserDefinedOptionsParser.h"

UserDefinedOptionsParser::UserDefinedOptionsParser() = default;

UserDefinedOptionsParser::~UserDefinedOptionsParser() = default;

QHash<QString, QStringList> UserDefinedOptionsParser::parse(const QStringList &values)
{
    m_options.clear();
    for (const QString &value : values) {
        for (const QString &part : value.split(QLatin1Char(';'), Qt::KeepEmptyParts)) {
            QStringList pieces = part.split(QLatin1Char('='), Qt::KeepEmptyParts);
            if (pieces.isEmpty())
                continue;
            const QString key = pieces.takeFirst();
            m_options[key].append(pieces);
        }
    }
    return m_options;
}

QHash<QString, QStringList> UserDefinedOptionsParser::getOptions() const
{
    return m_options;
}
