#pragma once

#include <CommonDRELM/DataEntry.h>
#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Test {

// The evaluation of one shot of a VLF test.
class VlfResultV1 : public DataEntry
{
public:
    VlfResultV1();
    VlfResultV1(const VlfResultV1 &other);
    VlfResultV1 &operator=(const VlfResultV1 &other);
    ~VlfResultV1() override;

    static QString Category();
    static QString Version();
    static QString Guid();

    QString shotDataRef() const;
    void setShotDataRef(const QString &value);
    QVector<double> voltageSamples() const;
    void setVoltageSamples(const QVector<double> &value);
    double targetVoltage() const;
    void setTargetVoltage(double value);
    double qMax() const;
    void setQMax(double value);
    double frequency() const;
    void setFrequency(double value);
};

using VlfResultV1Ptr = std::shared_ptr<VlfResultV1>;
using VlfResultV1ConstPtr = std::shared_ptr<const VlfResultV1>;

} // namespace CommonDRELM::Entries::Test

Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::VlfResultV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::VlfResultV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::VlfResultV1ConstPtr)
