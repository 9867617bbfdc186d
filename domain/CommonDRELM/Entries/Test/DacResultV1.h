#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace Shared::GuiContexts {
class ReaderInterface;
}

namespace CommonDRELM::Entries::Test {

// The evaluation of one DAC shot. Seven of its values are shown to the operator, each with a
// caption, a named converter and a display factor (ResultValueTable::DacResultValues()).
class TRASTOR_EXPORT DacResultV1 : public DataEntry
{
public:
    DacResultV1();
    DacResultV1(const DacResultV1 &other);
    DacResultV1 &operator=(const DacResultV1 &other);
    ~DacResultV1() override;

    static QString Category();
    static QString Version();
    static QString Guid();

    // The shown values in name order.
    static QStringList GetResultValueNames();
    // The translated "n/a" for a name that is not shown.
    static QString GetTranslationForResultValueName(const QString &name);
    // 1.0 for a name that is not shown.
    static double GetResultValueDisplayFactorByName(const QString &name);

    // The value times its display factor with unit; the translated "n/a" for a name that is not
    // shown.
    QString
    getResultValueString(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
                         const QString &name) const;

    // 0.0 (an empty vector) for a value that does not convert.
    double frequency() const;
    double offset() const;
    double qMax() const;
    double targetVoltage() const;
    QVector<int> zeroCrossings() const;

private:
    double doubleValue(const QString &name) const;
};

using DacResultV1Ptr = std::shared_ptr<DacResultV1>;
using DacResultV1ConstPtr = std::shared_ptr<const DacResultV1>;

} // namespace CommonDRELM::Entries::Test

Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::DacResultV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::DacResultV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::DacResultV1ConstPtr)
