#pragma once

#include <Ambrisk/utils/MeasurementLogicContextContainer.h>

#include "Testing/Attributes.h"

#include <gtest/gtest.h>

namespace AmbriskTesting {

using RepositoryPtr = std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface>;

using Testing::UniqueName;

// Tests on the process's configuration repository, reached as the library reaches it: through
// Quenby, which loads the framework core.
class RepositoryTest : public ::testing::Test
{
protected:
    void SetUp() override;

    const RepositoryPtr &repository() const { return m_repository; }
    // A context of its own below "tests".
    Ambrisk::MeasurementLogicContext uniqueContext() const;
    QString join(const QStringList &elements) const;
    bool createAttribute(const QString &path, const QVariant &value, int accessMode = 3) const;
    // Waits until the attribute (or node) and its subtree are gone.
    bool deleteAttribute(const QString &path) const;
    // The value at the path, invalid when there is none.
    QVariant valueAt(const QString &path) const;

private:
    RepositoryPtr m_repository;
};

} // namespace AmbriskTesting
