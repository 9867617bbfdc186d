#pragma once

#include <CommonDRELM/Export.h>

#include <QString>

#include <memory>

namespace CommonDRELM {

// A device class and a device series.
class TRASTOR_EXPORT ClassSeriesInstance
{
public:
    ClassSeriesInstance(const QString &classIdentification, const QString &seriesIdentification);
    ClassSeriesInstance(const ClassSeriesInstance &other) = default;
    ClassSeriesInstance &operator=(const ClassSeriesInstance &other) = default;
    virtual ~ClassSeriesInstance();

    QString getClassIdentification() const;
    QString getSeriesIdentification() const;

private:
    QString m_classIdentification;
    QString m_seriesIdentification;
};

using ClassSeriesInstanceConstPtr = std::shared_ptr<const ClassSeriesInstance>;

} // namespace CommonDRELM
