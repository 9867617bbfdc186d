#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Cable/CableCoreV1.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QPointer>
#include <QStandardItemModel>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QDataStream;
namespace CommonDRELM::Entries::Cable {

// The cable under test: identification, date of manufacture, length (m), material, rated peak
// voltages U0, U and Um (V), topology mode id, cores with their joints, ancestor, TDR calibration
// references and propagation velocity (m/µs). A cable read from raw data has its cores
// completed to its topology.
// The completion runs in the cable's own load operator (value type, lists of cables, parser)
// and in its ReadEmptyRawData overload. A stored cable without a date of manufacture reads
// without one, not with the time it was read. FormatProperty and QueryProperty fall back to
// those of DataEntry. The card, fields and search fields are registered for the cable's type.
class TRASTOR_EXPORT CableV1 : public DataEntry
{
public:
    CableV1();

    static QString Category();
    static QString Guid();
    static QString Version();

    QString name() const { return value(CablePropertyNames::Name); }
    // Metres; 0.0 when not a number.
    double length() const { return value(CablePropertyNames::Length); }
    void setLength(double length) { setValue(CablePropertyNames::Length, length); }
    // The rated voltage U0 in volts.
    double u0() const { return value(CablePropertyNames::U0); }
    // The topology's mode id.
    quint64 topology() const { return value(CablePropertyNames::Topology); }
    QList<CableCoreV1> cores() const { return value(CablePropertyNames::Cores); }
    void setCores(const QList<CableCoreV1> &cores) { setValue(CablePropertyNames::Cores, cores); }
    QStringList tdrCalibrationRefs() const { return value(CablePropertyNames::TdrCalibrationRef); }
    void setTdrCalibrationRefs(const QStringList &references)
    {
        setValue(CablePropertyNames::TdrCalibrationRef, references);
    }
    // Metres per microsecond; 0.0 when not a number.
    double velocity() const { return value(CablePropertyNames::Velocity); }
    void setVelocity(double velocity) { setValue(CablePropertyNames::Velocity, velocity); }

    // True when the topology needs three cores.
    bool isMultiCoreCable() const;
    // A new model, owned by the caller, of the joints of the cores named coreName (all cores for
    // an empty name): per core one row per joint and one for the cable end.
    QPointer<QStandardItemModel> getCableModel(const QString &coreName) const;

    // Whether the property is one of the rated voltages U0, U and Um.
    static bool IsVoltageProperty(const QString &name);

    // The cable card: name, date of manufacture, length, voltages and velocity. The text is
    // not used.
    static DataEntryDisplayWidget *CreateEntryDisplayWidget(const ReaderPtr &reader,
                                                            const DataEntryConstPtr &entry,
                                                            const QString &text, QWidget *parent);
    // The field of one cable property, by name; null for a name the entry does not have.
    static DataEntryPropertyDisplayWidget *
    CreatePropertyDisplayWidget(const ReaderPtr &reader, const DataEntryConstPtr &entry,
                                const QString &text, const QString &propertyName,
                                const bool &readOnly, QWidget *parent);
    // The search field of the property the path ends in, which the entry must own.
    static DataEntryPropertyQueryWidget *
    CreateQueryWidget(const ReaderPtr &reader, const DataEntryConstPtr &entry,
                      const QString &classification, const QString &name, const QStringList &path,
                      QWidget *parent);
    // Display text and search of a property of any entry with the cable's property names.
    static QString FormatProperty(const DataEntryConstPtr &entry, const QString &name);
    static bool QueryProperty(const DataEntryConstPtr &entry, const QString &name,
                              const QVariant &query);
};

using CableV1Ptr = std::shared_ptr<CableV1>;
using CableV1ConstPtr = std::shared_ptr<const CableV1>;

// Reads like the base reader, then completes the cores to the topology. A stored cable without
// a date of manufacture reads as one without a date.
TRASTOR_EXPORT QDataStream &operator>>(QDataStream &stream, CableV1 &cable);
// An element without raw data reads as a cable without a date and with the cores its topology
// needs.
TRASTOR_EXPORT void ReadEmptyRawData(CableV1 &cable);

} // namespace CommonDRELM::Entries::Cable

Q_DECLARE_METATYPE(CommonDRELM::Entries::Cable::CableV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Cable::CableV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Cable::CableV1ConstPtr)
