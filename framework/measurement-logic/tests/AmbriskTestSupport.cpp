/*
 * Gives test fixtures their hold on the configuration repository: SetUp fetches it, and the other
 * methods build paths or create, delete and read attributes through it. They use the pointer
 * without checking it, so SetUp has to run first.
 */
#include "AmbriskTestSupport.h"

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Utilities/CoreLibrary.h>

namespace AmbriskTesting {

void RepositoryTest::SetUp()
{
    m_repository = Utilities::GetAppConfigRepositoryInterface();
    // A failure here ends SetUp, and googletest then leaves out the test body.
    ASSERT_TRUE(m_repository) << "the framework core did not load";
}

Ambrisk::MeasurementLogicContext RepositoryTest::uniqueContext() const
{
    // The unique name keeps tests apart in the repository they share.
    return Ambrisk::MeasurementLogicContext(m_repository, QStringLiteral("tests"),
                                            UniqueName(QStringLiteral("context")));
}

QString RepositoryTest::join(const QStringList &elements) const
{
    return m_repository->getPathFromPathElements(elements);
}

bool RepositoryTest::createAttribute(const QString &path, const QVariant &value,
                                     int accessMode) const
{
    return Testing::CreateAttribute(m_repository, path, value, accessMode);
}

bool RepositoryTest::deleteAttribute(const QString &path) const
{
    return m_repository->getAttributesManipulationInterface()->deleteAttribute(
        path, Bramlet::Notification::PostDelete);
}

QVariant RepositoryTest::valueAt(const QString &path) const
{
    return Testing::ReadAttribute(m_repository, path);
}

} // namespace AmbriskTesting
