#pragma once

#include <Shared/Synchronization/SharedLockable.h>

#include <QSet>
#include <QString>

namespace Protocols::utils {

// The names of the messages of one connection whose request is pending. Each operation is
// atomic under the object's recursive lock, taken through the owning shared pointer.
class ProtocolMessagePolicy : public Shared::Synchronization::SharedLockable<ProtocolMessagePolicy>
{
    Q_OBJECT

public:
    ProtocolMessagePolicy();
    ~ProtocolMessagePolicy() override;

    QString getId() const override;

    bool isPending(const QString &name);
    // False, and no change, when the name is pending already.
    bool addPending(const QString &name);
    // False when the name is not pending.
    bool removePending(const QString &name);
    void clearPending();

private:
    QSet<QString> m_pending;
};

using ProtocolMessagePolicyPtr = std::shared_ptr<ProtocolMessagePolicy>;

} // namespace Protocols::utils
