#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace Converter {

// What a converter reads: an object as written and the variables of the diagram instance.
// Members and includes are looked up in the object as written; values are read from the
// resolved object, whose text has the variables replaced.
class Environment
{
public:
    // An invalid environment: an empty object, no variables.
    Environment();
    Environment(const QJsonObject &json, const QMap<QString, QString> &variables);
    virtual ~Environment();

    bool isValid() const;
    QJsonObject getJson() const;
    QMap<QString, QString> getVariables() const;
    // Empty when the text no longer parses after the replacement.
    QJsonObject getResolvedJson() const;
    // The member named key, else the file named by the first member key + suffix; the same
    // variables. Invalid when neither gives an object.
    Environment getSubEnvironment(const QString &key, const QStringList &suffixes) const;

private:
    QJsonObject m_json;
    QMap<QString, QString> m_variables;
    bool m_valid;
    // The resolved object, once known. A member's text is a part of its object's text, so the
    // member of a resolved object is the resolved member: each text is rewritten and parsed once.
    mutable std::optional<QJsonObject> m_resolved;
};

// The JSON text with every variable replaced, in ascending order of the names. Values are
// inserted JSON-escaped; a name that includes its enclosing quotes takes the place of a whole
// string, so its value goes in raw only when it is a JSON literal (true, false, null, a number).
QByteArray ReplaceVariablesInJsonText(QByteArray text, const QMap<QString, QString> &variables);

} // namespace Converter
