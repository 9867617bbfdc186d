#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Reads the values of the option "user-defined-options": "key=value=value;key=value".
class UserDefinedOptionsParser
{
public:
    UserDefinedOptionsParser();
    virtual ~UserDefinedOptionsParser();

    // Replaces the options by those of the values: each value is split at ";", each part at
    // "=" (empty parts kept); the first piece is the key, the others are added to its values.
    // Returns the options.
    QHash<QString, QStringList> parse(const QStringList &values);
    QHash<QString, QStringList> getOptions() const;

private:
    QHash<QString, QStringList> m_options;
};
