#include "AmbriskTestSupport.h"

#include <Utilities/CoreLibrary.h>

#include <QAtomicInt>

namespace AmbriskTesting {

QString UniqueName(const QString &base)
{
    static QAtomicInt counter;
    return base + QStringLiteral("_") + QString::number(counter.fetchAndAddOrdered(1));
}

void RepositoryTest::SetUp()
{
    m_repository = Utilities::GetAppConfigRepositoryInterface();
    ASSERT_TRUE(m_repository) << "the framework core did not load";
}

Ambrisk::MeasurementLogicContext RepositoryTest::uniqueContext() const
{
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
    return m_repository->getAttributesManipulationInterface()->createAttribute(
        path, value, Bramlet::Notification::PostCreate, accessMode);
}

QVariant RepositoryTest::valueAt(const QString &path) const
{
    QVariant value;
    m_repository->getAttributesQueryInterface()->readAttributeValue(path, value, 0);
    return value;
}

} // namespace AmbriskTesting
