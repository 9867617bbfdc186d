#include "ClassSeriesInstance.h"

namespace CommonDRELM {

ClassSeriesInstance::ClassSeriesInstance(const QString &classIdentification,
                                         const QString &seriesIdentification)
    : m_classIdentification(classIdentification), m_seriesIdentification(seriesIdentification)
{}

ClassSeriesInstance::~ClassSeriesInstance() = default;

QString ClassSeriesInstance::getClassIdentification() const
{
    return m_classIdentification;
}

QString ClassSeriesInstance::getSeriesIdentification() const
{
    return m_seriesIdentification;
}

} // namespace CommonDRELM
