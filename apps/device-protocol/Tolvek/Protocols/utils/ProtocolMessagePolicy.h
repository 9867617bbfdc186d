#pragma once

#include <QMutex>
#include <QSet>
#include <QString>

#include <memory>

namespace Protocols::utils {

// The names of the messages of one connection whose request is pending. Each operation is
// atomic under the object's own mutex, which nothing else takes.
class ProtocolMessagePolicy
{
public:
    ProtocolMessagePolicy();
    ~ProtocolMessagePolicy();

    ProtocolMessagePolicy(const ProtocolMessagePolicy &) = delete;
    ProtocolMessagePolicy &operator=(const ProtocolMessagePolicy &) = delete;

    bool isPending(const QString &name) const;
    // False, and no change, when the name is pending already.
    bool addPending(const QString &name);
    // False when the name is not pending.
    bool removePending(const QString &name);
    void clearPending();

private:
    mutable QMutex m_mutex;
    QSet<QString> m_pending;
};

using ProtocolMessagePolicyPtr = std::shared_ptr<ProtocolMessagePolicy>;

} // namespace Protocols::utils
