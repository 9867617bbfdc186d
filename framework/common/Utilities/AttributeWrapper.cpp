#include "AttributeWrapper.h"

#include "Utilities/CoreLibrary.h"

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace Utilities {

AttributeWrapper::AttributeWrapper(const RepositoryPtr &repository, const QString &attributePath,
                                   const Bramlet::Notification::UpdatePoint &synchronizationPoint)
    : QObject(nullptr)
    , m_repository(repository)
    , m_synchronizationPoint(synchronizationPoint)
    , m_attributePath(attributePath)
{}

AttributeWrapper::AttributeWrapper(const RepositoryPtr &repository, const QStringList &pathElements,
                                   const Bramlet::Notification::UpdatePoint &synchronizationPoint)
    : AttributeWrapper(repository,
                       repository ? repository->getPathFromPathElements(pathElements) : QString(),
                       synchronizationPoint)
{}

AttributeWrapper::AttributeWrapper(const QString &attributePath,
                                   const Bramlet::Notification::UpdatePoint &synchronizationPoint)
    : AttributeWrapper(GetAppConfigRepositoryInterface(), attributePath, synchronizationPoint)
{}

AttributeWrapper::AttributeWrapper(const QStringList &pathElements,
                                   const Bramlet::Notification::UpdatePoint &synchronizationPoint)
    : AttributeWrapper(GetAppConfigRepositoryInterface(), pathElements, synchronizationPoint)
{}

AttributeWrapper::~AttributeWrapper() = default;

AttributeWrapper &AttributeWrapper::operator=(const AttributeWrapper &other)
{
    if (this == &other)
        return *this;
    m_repository = other.m_repository;
    m_synchronizationPoint = other.m_synchronizationPoint;
    m_attributePath = other.m_attributePath;
    return *this;
}

QString AttributeWrapper::getAttributePath() const
{
    return m_attributePath;
}

void AttributeWrapper::setAttributePath(const QString &attributePath)
{
    m_attributePath = attributePath;
}

void AttributeWrapper::setAttributePath(const QStringList &pathElements)
{
    if (m_repository)
        m_attributePath = m_repository->getPathFromPathElements(pathElements);
}

Bramlet::Notification::UpdatePoint AttributeWrapper::getSynchronizationPoint() const
{
    return m_synchronizationPoint;
}

void AttributeWrapper::setSynchronizationPoint(
    const Bramlet::Notification::UpdatePoint &synchronizationPoint)
{
    m_synchronizationPoint = synchronizationPoint;
}

bool AttributeWrapper::isValid() const
{
    QVariant scratch;
    return readValue(scratch, 0);
}

bool AttributeWrapper::readValue(QVariant &value, const int &type) const
{
    const auto query = m_repository ? m_repository->getAttributesQueryInterface() : nullptr;
    return query && query->readAttributeValue(m_attributePath, value, type);
}

void AttributeWrapper::writeValue(const QVariant &value)
{
    const auto manipulation =
        m_repository ? m_repository->getAttributesManipulationInterface() : nullptr;
    if (manipulation)
        manipulation->writeAttributeValue(m_attributePath, value, m_synchronizationPoint);
}

} // namespace Utilities
