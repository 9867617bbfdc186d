#pragma once

#include <CommonDRELM/Export.h>

#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace CommonDRELM::Protocols {

// The JSON skeletons of a protocol's messages by message identifier: every key a message
// expects, with the default of its type (false, 0, ""), for the caller to fill in. A value;
// copies share the table until one of them registers.
class TRASTOR_EXPORT ProtocolMessageBuilder
{
public:
    using Filler = std::function<void(QJsonObject &)>;

    ProtocolMessageBuilder();
    ProtocolMessageBuilder(const ProtocolMessageBuilder &other);
    ProtocolMessageBuilder(ProtocolMessageBuilder &&other) noexcept;
    ProtocolMessageBuilder &operator=(const ProtocolMessageBuilder &other);
    ProtocolMessageBuilder &operator=(ProtocolMessageBuilder &&other) noexcept;
    ~ProtocolMessageBuilder();

    // An empty object (and a debug line) for an identifier that is not registered.
    QJsonObject buildMessage(const QString &id) const;

    // Pairs the types with the keys in order; keys beyond the types are ignored, types beyond
    // the keys add nothing. Replaces an earlier layout of the identifier.
    template<typename... Types> void registerMessage(const QString &id, const QStringList &keys)
    {
        QStringList remaining = keys;
        std::vector<std::pair<QString, QJsonValue>> setters;
        (AppendSetter(setters, remaining, DefaultValue<Types>()), ...);
        m_messages.insert(id, [setters](QJsonObject &object) {
            for (const auto &setter : setters)
                object.insert(setter.first, setter.second);
        });
    }

private:
    template<typename T> static QJsonValue DefaultValue()
    {
        static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                          std::is_same_v<T, QString>,
                      "message keys are bool, int or QString");
        if constexpr (std::is_same_v<T, QString>)
            return QJsonValue(QStringLiteral(""));
        else
            return QJsonValue(T());
    }

    static void AppendSetter(std::vector<std::pair<QString, QJsonValue>> &setters,
                             QStringList &remainingKeys, const QJsonValue &defaultValue)
    {
        if (!remainingKeys.isEmpty())
            setters.emplace_back(remainingKeys.takeFirst(), defaultValue);
    }

    QMap<QString, Filler> m_messages;
};

} // namespace CommonDRELM::Protocols
