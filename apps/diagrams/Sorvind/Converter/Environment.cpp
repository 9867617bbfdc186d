/*
 * Replaces variables in JSON objects and finds their nested or included parts. getResolvedJson()
 * writes the object as text, lets ReplaceVariablesInJsonText() substitute the names, parses the
 * result and caches it. getSubEnvironment() looks members up in the object as written, but hands
 * the resolved member on, so that a nested object need not be rewritten again.
 */
#include "Converter/Environment.h"

#include <Shared/Helpers/Helpers.h>

#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

namespace Converter {

namespace {

QByteArray EscapeJsonStringContent(const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    QByteArray escaped;
    escaped.reserve(utf8.size() + 8);
    for (const char character : utf8) {
        switch (character) {
        case '"':
            escaped += "\\\"";
            break;
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\t':
            escaped += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(character) < 0x20)
                escaped += QByteArray("\\u00") +
                           QByteArray::number(static_cast<unsigned char>(character), 16)
                               .rightJustified(2, '0');
            else
                escaped += character;
        }
    }
    return escaped;
}

// Accepts JSON's own number form, so "-1.5e3" matches, while "007" and "+1" do not and end up
// quoted.
bool IsJsonLiteralText(const QString &value)
{
    static const QRegularExpression literal(QStringLiteral(
        "^(?:true|false|null|-?(?:0|[1-9][0-9]*)(?:\\.[0-9]+)?(?:[eE][+-]?[0-9]+)?)$"));
    return literal.match(value).hasMatch();
}

bool IsQuotedVariableName(const QString &name)
{
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    return name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"'));
}

} // namespace

QByteArray ReplaceVariablesInJsonText(QByteArray text, const QMap<QString, QString> &variables)
{
    for (auto variable = variables.cbegin(); variable != variables.cend(); ++variable) {
        const QByteArray name = variable.key().toUtf8();
        // contains() is true for an empty name, so that needs its own check.
        if (name.isEmpty() || !text.contains(name))
            continue;
        QByteArray replacement;
        // With value 5, the name $n turns "a $n" into "a 5", while the name "$n" with its quotes
        // turns the whole string "$n" into the number 5. With value abc the latter gives "abc",
        // quotes restored.
        if (!IsQuotedVariableName(variable.key()))
            replacement = EscapeJsonStringContent(variable.value());
        else if (IsJsonLiteralText(variable.value()))
            replacement = variable.value().toUtf8();
        else
            replacement = '"' + EscapeJsonStringContent(variable.value()) + '"';
        text.replace(name, replacement);
    }
    return text;
}

Environment::Environment() : m_valid(false)
{}

// Valid even when json is empty, which keeps an empty object distinct from a missing one.
Environment::Environment(const QJsonObject &json, const QMap<QString, QString> &variables)
    : m_json(json), m_variables(variables), m_valid(true)
{}

Environment::~Environment() = default;

bool Environment::isValid() const
{
    return m_valid;
}

QJsonObject Environment::getJson() const
{
    return m_json;
}

QMap<QString, QString> Environment::getVariables() const
{
    return m_variables;
}

QJsonObject Environment::getResolvedJson() const
{
    if (m_variables.isEmpty())
        return m_json;
    if (!m_resolved) {
        // The search runs over the whole text, so member names are replaced as well as values.
        const QByteArray text = QJsonDocument(m_json).toJson(QJsonDocument::Indented);
        const QByteArray resolved = ReplaceVariablesInJsonText(text, m_variables);
        m_resolved = resolved == text ? m_json : QJsonDocument::fromJson(resolved).object();
    }
    return *m_resolved;
}

Environment Environment::getSubEnvironment(const QString &key, const QStringList &suffixes) const
{
    const auto member = m_json.constFind(key);
    if (member != m_json.constEnd()) {
        // A member that is present but not an object ends the lookup; the suffixes are not tried.
        if (!member.value().isObject())
            return Environment();
        Environment sub(member.value().toObject(), m_variables);
        const QJsonObject resolved = getResolvedJson();
        const auto resolvedMember = resolved.constFind(key);
        // If replacement renamed the member or broke the text, nothing is handed over and the
        // sub-environment resolves its own object on demand.
        if (!m_variables.isEmpty() && resolvedMember != resolved.constEnd())
            sub.m_resolved = resolvedMember.value().toObject();
        return sub;
    }
    for (const QString &suffix : suffixes) {
        const auto include = m_json.constFind(key + suffix);
        if (include == m_json.constEnd())
            continue;
        // The path comes from the object as written, so variables in it are not replaced.
        const QJsonDocument document = Shared::ConvertVariantToJsonDocument(
            QVariant::fromValue(QFileInfo(include.value().toString())));
        if (!document.isObject())
            return Environment();
        return Environment(document.object(), m_variables);
    }
    return Environment();
}

} // namespace Converter
