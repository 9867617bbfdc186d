#pragma once

// Creating, reading and waiting for attributes of a configuration repository. Header only: the
// executables that include it see the framework core's interfaces through the library they test.
#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include "Testing/Helpers.h"

#include <QThread>
#include <QVariant>

#include <memory>

namespace Testing {

using ConfigRepositoryPtr = std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface>;

// Returns once the attribute is created; false when the repository refused it.
inline bool CreateAttribute(const ConfigRepositoryPtr &repository, const QString &path,
                            const QVariant &value,
                            int accessMode = Bramlet::AppConfig::ReadWriteAccess)
{
    return repository->getAttributesManipulationInterface()->createAttribute(
        path, value, Bramlet::Notification::PostCreate, accessMode);
}

// The stored value; invalid when the attribute is missing.
inline QVariant ReadAttribute(const ConfigRepositoryPtr &repository, const QString &path)
{
    QVariant value;
    repository->getAttributesQueryInterface()->readAttributeValue(path, value, 0);
    return value;
}

// Returns once the value is stored; false when the write did not succeed.
inline bool WriteAttribute(const ConfigRepositoryPtr &repository, const QString &path,
                           const QVariant &value)
{
    return repository->getAttributesManipulationInterface()->writeAttributeValue(
               path, value, Bramlet::Notification::PostUpdate) ==
           Bramlet::Notification::UpdateSucceeded;
}

// Reads an attribute once, on a thread of its own. It cannot read while another thread holds
// the attribute's lock, so readWithin() tells whether that lock was free. The reader is waited
// for as this object goes, by when the lock has been given up.
class AttributeReaderThread
{
public:
    AttributeReaderThread(const ConfigRepositoryPtr &repository, const QString &path)
        : m_thread(QThread::create([repository, path] { ReadAttribute(repository, path); }))
    {
        m_thread->start();
    }
    AttributeReaderThread(const AttributeReaderThread &) = delete;
    AttributeReaderThread &operator=(const AttributeReaderThread &) = delete;
    ~AttributeReaderThread()
    {
        // A reader that never ends is left behind rather than destroyed while it runs.
        if (!m_thread->wait(30000))
            m_thread.release();
    }

    bool readWithin(int timeoutMs) { return m_thread->wait(timeoutMs); }

private:
    std::unique_ptr<QThread> m_thread;
};

// True once the attribute reads true within the time-out.
inline bool WaitForTrue(const ConfigRepositoryPtr &repository, const QString &path,
                        int timeoutMs = 5000)
{
    return WaitUntil([&] { return ReadAttribute(repository, path).toBool(); }, timeoutMs);
}

} // namespace Testing
