// The master-data entries: their stored identity, their raw data, the cable's reading and the
// display and search rules of the entries and of the topology and procedure-type tables.
#include "Entries/EntryComparison.h"

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DataEntryParser.h>
#include <CommonDRELM/DataEntryRawData.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Customer/CustomerV1.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Location/LocationV1.h>
#include <CommonDRELM/Entries/Person/PersonV1.h>
#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QLocale>
#include <QPair>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace TrastorTests {
namespace {

using CommonDRELM::DataEntry;
using CommonDRELM::DataEntryConstPtr;
using CommonDRELM::Entries::Cable::CableCoreV1;
using CommonDRELM::Entries::Cable::CableJointV1;
using CommonDRELM::Entries::Cable::CableV1;
using CommonDRELM::Entries::Customer::CustomerV1;
using CommonDRELM::Entries::Device::DacDeviceV1;
using CommonDRELM::Entries::Location::LocationV1;
using CommonDRELM::Entries::Person::PersonV1;
using CommonDRELM::Entries::Procedure::ProcedureV1;
namespace DacUtils = CommonDRELM::DAC::utils;

// Declared ahead because the list template below calls it and its own body instantiates that
// template. The two recurse into each other, from a cable to its cores to their joints, and end at
// the joints, which hold no entries.
bool MasterEntriesEqual(const DataEntry &left, const DataEntry &right);

// Compares two variants that both hold a QList<Entry>, pair by pair and in order. The same joints
// in another order count as different. The caller has already checked both type ids, so value()
// here unpacks a list and does not fall back to an empty one.
template<typename Entry> bool MasterEntryListsEqual(const QVariant &left, const QVariant &right)
{
    const auto first = left.value<QList<Entry>>();
    const auto second = right.value<QList<Entry>>();
    // Checked before the loop because at() on the shorter list would run past its end.
    if (first.size() != second.size())
        return false;
    for (int index = 0; index < first.size(); ++index)
        if (!MasterEntriesEqual(first.at(index), second.at(index)))
            return false;
    return true;
}

// Entries compared value by value, into the cores and joints of a cable.
bool MasterEntriesEqual(const DataEntry &left, const DataEntry &right)
{
    // The property names are compared with their order. Once they agree, the loop can read both
    // sides by the names of the left one.
    if (left.getGuid() != right.getGuid() || left.getPropertyNames() != right.getPropertyNames())
        return false;
    for (const QString &name : left.getPropertyNames()) {
        const QVariant first = left.get(name);
        const QVariant second = right.get(name);
        const int type = first.userType();
        // Types must match exactly, before any value is looked at. A quint64 3 and a double 3 are
        // different here, so a round trip that changes a value's type fails even if the number
        // survives.
        if (type != second.userType())
            return false;
        // The two lists of entries are taken apart entry by entry, since a difference may sit one
        // or two levels down. Other values go to ValuesEqual. A new property holding a list of
        // entries needs a branch of its own here.
        if (type == qMetaTypeId<QList<CableCoreV1>>()) {
            if (!MasterEntryListsEqual<CableCoreV1>(first, second))
                return false;
        } else if (type == qMetaTypeId<QList<CableJointV1>>()) {
            if (!MasterEntryListsEqual<CableJointV1>(first, second))
                return false;
        } else if (!ValuesEqual(first, second)) {
            return false;
        }
    }
    return true;
}

// Builds a joint with its five properties set. The index also moves the date and enters the
// comment, so joints with different indexes differ in more than one value.
CableJointV1 MakeJoint(quint64 index, double offset, const QString &material)
{
    CableJointV1 joint;
    // Kept as an unsigned 64-bit value. The round-trip test checks that Index still has the type
    // ULongLong after reading.
    joint.set(QStringLiteral("Index"), QVariant::fromValue(index));
    joint.set(QStringLiteral("Offset"), offset);
    // A fixed UTC moment with milliseconds, so lost precision or a shift of time zone would show.
    // Index 0 gives 14 March 2019, index 1 the 15th and index 7 the 21st.
    joint.set(QStringLiteral("DateOfManufacture"),
              QDateTime(QDate(2019, 3, 14), QTime(9, 26, 53, 589), Qt::UTC).addDays(qint64(index)));
    joint.set(QStringLiteral("Material"), material);
    // For index 1 and material "L3 shrink" the text is "joint 1 of L3 shrink".
    joint.set(QStringLiteral("Comment"), QStringLiteral("joint %1 of %2").arg(index).arg(material));
    return joint;
}

// Leaving out the joints gives a core with an empty joint list, as the cable model test needs for
// its second core.
CableCoreV1 MakeCore(const QString &name, const QList<CableJointV1> &joints = {})
{
    CableCoreV1 core;
    core.set(QStringLiteral("Name"), name);
    core.set(QStringLiteral("Joints"), QVariant::fromValue(joints));
    return core;
}

// Gives the names in the order the cable holds its cores, which lets tests check order as well as
// presence. A cable without cores gives an empty list.
QStringList CoreNames(const DataEntry &cable)
{
    QStringList names;
    for (const auto &core : cable.get(QStringLiteral("Cores")).value<QList<CableCoreV1>>())
        names.append(core.get(QStringLiteral("Name")).toString());
    return names;
}

// A three-core cable whose cores have two joints each, every value other than its default.
CableV1 MakeCable()
{
    CableV1 cable;
    cable.set(QStringLiteral("Name"), QStringLiteral("NA2XS(F)2Y 1x240"));
    cable.set(QStringLiteral("DateOfManufacture"),
              QDateTime(QDate(2011, 7, 2), QTime(13, 5, 7, 250), Qt::UTC));
    cable.set(QStringLiteral("Length"), 1523.75);
    cable.set(QStringLiteral("Material"), QStringLiteral("XLPE"));
    // The factor is the square root of two, so the three voltages have long fractions: U0 becomes
    // about 16970.56 and Um about 33941.13. A round trip that went through shortened text would
    // change them.
    cable.set(QStringLiteral("U0"), 12000.0 * 1.4142135623730951);
    cable.set(QStringLiteral("U"), 20000.0 * 1.4142135623730951);
    cable.set(QStringLiteral("Um"), 24000.0 * 1.4142135623730951);
    // Topology 3 asks for the cores L1, L2 and L3, which are the ones built below. Reading
    // therefore has nothing to add, and the cable read back can equal the one written. With other
    // core names or a missing core the round-trip comparisons would fail.
    cable.set(QStringLiteral("Topology"), QVariant::fromValue(quint64(3)));
    QList<CableCoreV1> cores;
    // The core's name is part of each joint's material, as in "L2 resin", so joints that ended up
    // under the wrong core would be noticed.
    for (const QString &name : {QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")})
        cores.append(MakeCore(name, {MakeJoint(0, 120.4, name + QStringLiteral(" resin")),
                                     MakeJoint(1, 980.125, name + QStringLiteral(" shrink"))}));
    cable.set(QStringLiteral("Cores"), QVariant::fromValue(cores));
    cable.set(QStringLiteral("Ancestor"), QStringLiteral("{0d6c1b9e-9a1e-4c43-8f4e-6a1f8f3b2c11}"));
    cable.set(QStringLiteral("TdrCalibrationRef"),
              QStringList{QStringLiteral("tdr-1"), QStringLiteral("tdr-2")});
    cable.set(QStringLiteral("Velocity"), 162.5);
    return cable;
}

// Every property set to a text of its own name.
template<typename T> T MakeTextEntry()
{
    T entry;
    // Each value differs from the others, for example "Company value ÄÖÜ", so swapped properties
    // show up, and the umlauts test text beyond ASCII. Use this only for types whose properties
    // are all texts, as with customer, location and person, because it puts a QString into each
    // one.
    for (const QString &name : entry.getPropertyNames())
        entry.set(name, name + QStringLiteral(" value ÄÖÜ"));
    return entry;
}

ProcedureV1 MakeProcedure()
{
    ProcedureV1 procedure;
    procedure.set(QStringLiteral("Name"), QStringLiteral("VLF 0.1 Hz"));
    // "relative" is what a new procedure holds, so "absolute" is needed for a value other than the
    // default.
    procedure.set(QStringLiteral("Type"), QStringLiteral("absolute"));
    // One third has no exact binary or decimal form and 1e-7 is very small, so steps stored with
    // fewer digits would not compare equal.
    procedure.set(QStringLiteral("Steps"),
                  QVariant::fromValue(QVector<double>{0.0, 0.5, 1.0, 1.1, 1.0 / 3.0, 1e-7}));
    return procedure;
}

DacDeviceV1 MakeDevice()
{
    DacDeviceV1 device;
    device.set(QStringLiteral("SerialNumber"), QStringLiteral("D1234-5678"));
    device.set(QStringLiteral("DeviceType"), QStringLiteral("DAC 36 kV"));
    device.set(QStringLiteral("Capabilities"), QStringLiteral("tdr;pd;vlf"));
    device.set(QStringLiteral("GainFactors"), QVariant::fromValue(QList<double>{0.5, 1.0, 2.25}));
    // Holds both ends of the quint8 range, 0 and 255, so a signed or narrower reading would change
    // the list.
    device.set(QStringLiteral("AvailableGainIndizes"),
               QVariant::fromValue(QList<quint8>{0, 3, 255}));
    // The explicit quint8 keeps the property's type, which the table lists as "uchar". A plain 14
    // would be stored as an int.
    device.set(QStringLiteral("AdcResolution"), QVariant::fromValue(quint8(14)));
    device.set(QStringLiteral("Device_SoftwareVersion"), QStringLiteral("3.1.4"));
    device.set(QStringLiteral("Device_FPGAVersion"), QStringLiteral("27"));
    device.set(QStringLiteral("Inductance"), 0.125);
    return device;
}

// Captions come back as "context|source|disambiguation", so a test sees which text a caption
// asked for.
class CaptionTranslator : public QTranslator
{
public:
    // Installs itself for as long as the object lives. Qt asks the translator installed last
    // first, so this one answers before any other. An application object has to exist by then.
    CaptionTranslator() { QCoreApplication::installTranslator(this); }
    // Removed again at the end of the scope, so later tests see untranslated texts. The display
    // tests below rely on that when they expect "Three-core" or "No date provided".
    ~CaptionTranslator() override { QCoreApplication::removeTranslator(this); }
    // A QTranslator with no loaded file reports itself as empty. This one has no file but answers
    // each request, so it says otherwise.
    bool isEmpty() const override { return false; }
    // Returns a text for any request, so no lookup falls through to the source text. A caption
    // that comes back without the bars was not looked up at all. The plural number is ignored.
    QString translate(const char *context, const char *source, const char *disambiguation,
                      int) const override
    {
        // A single arg() call with three texts fills the places in one pass, so a percent sign
        // inside a source text is not replaced in turn. A null disambiguation turns into an empty
        // last part, as in "QObject|Length|".
        return QStringLiteral("%1|%2|%3")
            .arg(QLatin1String(context), QLatin1String(source), QLatin1String(disambiguation));
    }
};

// Fills a type column whose entries are all alike. The count must equal the number of property
// names in the same row, because the lists are compared whole.
QStringList Repeated(const QString &text, int count)
{
    QStringList texts;
    for (int index = 0; index < count; ++index)
        texts.append(text);
    return texts;
}

// The expected form of a caption in the QObject context: Caption("Name", "Person") gives
// "QObject|Name|Person". It has to keep the format of CaptionTranslator::translate, so change both
// together.
QString Caption(const char *source, const char *disambiguation = "")
{
    return QStringLiteral("QObject|%1|%2")
        .arg(QLatin1String(source), QLatin1String(disambiguation));
}

// What a row knows of its entry type, by the type's own static functions and parser. Values
// are QVariants holding a T.
struct EntryTypeAccess
{
    // The name Qt's meta type system has for the type, to be compared with the literal in the
    // table.
    QString metaTypeName;
    QString guid;
    QString category;
    QString version;
    QString parserKey;
    std::function<DataEntry()> create;
    // Expects a variant holding a T itself, not a pointer to one.
    std::function<QByteArray(const QVariant &)> write;
    // Gives a default DataEntry if the parser returns nothing or something other than a T.
    std::function<DataEntry(const QByteArray &)> parse;
    // The entry back from a QList<T> value written to and read from a stream.
    std::function<DataEntry(const QVariant &)> throughListValue;
};

// Wraps one entry type in functions with common signatures, so that rows of different types fit
// into one list. The initializer is positional and must follow the order of the struct's members.
template<typename T> EntryTypeAccess Access()
{
    return {QString::fromLatin1(QMetaType::typeName(qMetaTypeId<T>())),
            T::Guid(),
            T::Category(),
            T::Version(),
            CommonDRELM::DataEntryParserKey<T>(),
            [] { return DataEntry(T()); },
            [](const QVariant &value) {
                // The parser takes the value as a shared pointer to a variant, so the variant is
                // copied into one first.
                return CommonDRELM::DataEntryParser<T>().convertToRawData(
                    std::make_shared<QVariant>(value));
            },
            [](const QByteArray &raw) {
                const auto parsed = CommonDRELM::DataEntryParser<T>().convertFromRawData(raw);
                // The parser's result is a pointer to a variant that holds a shared pointer to T.
                // Either pointer can be null, hence a check here and another before the entry is
                // copied out.
                const auto entry = parsed ? parsed->template value<std::shared_ptr<T>>() : nullptr;
                return entry ? DataEntry(*entry) : DataEntry();
            },
            [](const QVariant &value) {
                QByteArray bytes;
                {
                    // The inner block ends the writing stream before the bytes are read. Both
                    // streams keep Qt's default version, so they agree on the format.
                    QDataStream out(&bytes, QIODevice::WriteOnly);
                    // QVariant stores a user type under its type name and uses the stream
                    // operators registered for it. This path therefore tests the registration of
                    // QList<T>, which the parser path does not touch.
                    out << QVariant::fromValue(QList<T>{value.value<T>()});
                }
                QDataStream in(bytes);
                QVariant list;
                in >> list;
                // A type name Qt does not know, or bytes that do not fit, leave the stream with an
                // error status. The type is checked too, because the list is unpacked as a
                // QList<T> right after.
                if (in.status() != QDataStream::Ok || list.userType() != qMetaTypeId<QList<T>>())
                    return DataEntry();
                // value(0) gives a default T for an empty list, where at(0) would assert.
                return DataEntry(list.value<QList<T>>().value(0));
            }};
}

// One line of the table: what the type reports through its access functions, beside the literals
// it has to match. Stored data carries these names and GUIDs, so a literal here is changed only
// together with the stored form.
struct MasterDataTypeRow
{
    // Shown in the trace of a failing check, to tell which type it belongs to.
    const char *label;
    // The values taken from the type itself; the literals after it are what they are compared
    // with.
    EntryTypeAccess type;
    QString metaTypeName;
    QString guid;
    QString category;
    QStringList names;
    // The type names of the default values, which the raw data carries.
    QStringList types;
    // Names of the searchable properties, in property order. The same order holds for the icons,
    // since both lists are collected in one pass over the properties.
    QStringList searchable;
    // One caption for each property, in property order, with no gaps. A property with no caption
    // of its own appears under its plain name, as "GainFactors" does for the device.
    QStringList captions;
    QStringList withIcon;
    // Builds the entry when the test asks for it and returns it as a variant holding the type
    // itself, which is what the access functions expect.
    std::function<QVariant()> nonDefault;
};

// The table for all eight master-data types. The fields are positional: label, access, type name,
// GUID, category, names, value types, searchable names, captions, names with an icon, and a filled
// entry. The version has no column because each type is expected to be at "v1".
QList<MasterDataTypeRow> MasterDataTypeRows()
{
    // Being searchable and having an icon are separate matters: a customer's ContactPerson can be
    // searched but draws no icon, while a joint's Comment has an icon but is not searchable. A new
    // property needs an entry in names, types and captions at the same position.
    return {
        {"joint",
         Access<CableJointV1>(),
         QStringLiteral("CommonDRELM::Entries::Cable::CableJointV1"),
         QStringLiteral("{FC3DC0C3-6C05-1014-99AE-051DC21865E5}"),
         QStringLiteral("drelm_dac_cable_joint"),
         {"Index", "Offset", "DateOfManufacture", "Material", "Comment"},
         {"qulonglong", "double", "QDateTime", "QString", "QString"},
         {"DateOfManufacture", "Material"},
         {Caption("Index"), Caption("Offset"), Caption("Date of manufacture"), Caption("Material"),
          Caption("Comment")},
         {"Comment"},
         [] { return QVariant::fromValue(MakeJoint(7, 310.5, QStringLiteral("resin"))); }},
        {"core",
         Access<CableCoreV1>(),
         QStringLiteral("CommonDRELM::Entries::Cable::CableCoreV1"),
         QStringLiteral("{615F1443-6C06-1014-A9FA-1E5C7F47A826}"),
         QStringLiteral("drelm_dac_cable_core"),
         {"Name", "Joints"},
         {"QString", "QList<CommonDRELM::Entries::Cable::CableJointV1>"},
         {},
         {Caption("Name", "CableCore"), Caption("Joints")},
         {},
         [] {
             // Two joints with different materials, so a joint list that came back short or in
             // another order would differ.
             return QVariant::fromValue(
                 MakeCore(QStringLiteral("L2"), {MakeJoint(0, 1.5, QStringLiteral("a")),
                                                 MakeJoint(1, 2.5, QStringLiteral("b"))}));
         }},
        {"cable",
         Access<CableV1>(),
         QStringLiteral("CommonDRELM::Entries::Cable::CableV1"),
         QStringLiteral("{8FE4A092-6C05-1014-BF91-511EC21865E5}"),
         QStringLiteral("drelm_dac_cable"),
         {"Name", "DateOfManufacture", "Length", "Material", "U0", "U", "Um", "Topology", "Cores",
          "Ancestor", "TdrCalibrationRef", "Velocity"},
         {"QString", "QDateTime", "double", "QString", "double", "double", "double", "qulonglong",
          "QList<CommonDRELM::Entries::Cable::CableCoreV1>", "QString", "QStringList", "double"},
         {"Name", "DateOfManufacture", "Length", "Material", "U0", "U", "Um", "Topology", "Cores",
          "Velocity"},
         {Caption("Cable ID"), Caption("Date of manufacture"), Caption("Length"),
          Caption("Material"), Caption("U0"), Caption("U"), Caption("Um"), Caption("Topology"),
          Caption("Cores"), Caption("Ancestor"), Caption("TDR Calibration References"),
          Caption("Velocity")},
         {"Name", "DateOfManufacture", "Length", "Velocity"},
         [] { return QVariant::fromValue(MakeCable()); }},
        {"customer",
         Access<CustomerV1>(),
         QStringLiteral("CommonDRELM::Entries::Customer::CustomerV1"),
         QStringLiteral("{CD18AE4F-6BF5-1014-AF38-058014A04EF6}"),
         QStringLiteral("drelm_customer"),
         {"Description", "Company", "Address", "ContactPerson", "ContactDetails", "Reference"},
         Repeated("QString", 6),
         {"Description", "Company", "Address", "ContactPerson", "ContactDetails", "Reference"},
         {Caption("Description"), Caption("Company"), Caption("Address"), Caption("Contact Person"),
          Caption("Contact details"), Caption("Reference")},
         {"Description", "Company", "Address", "ContactDetails"},
         [] { return QVariant::fromValue(MakeTextEntry<CustomerV1>()); }},
        {"location",
         Access<LocationV1>(),
         QStringLiteral("CommonDRELM::Entries::Location::LocationV1"),
         QStringLiteral("{43E397AD-6BF5-1014-85A8-917114A04EF6}"),
         QStringLiteral("drelm_dac_location"),
         {"Location", "SubStationNear", "SubStationFar", "City", "PostalCode", "Country",
          "GpsPosition", "Comment"},
         Repeated("QString", 8),
         {"Location", "SubStationNear", "SubStationFar", "City", "PostalCode", "Country"},
         {Caption("Location"), Caption("Substation Near"), Caption("Substation Far"),
          Caption("City"), Caption("Postal Code"), Caption("Country"), Caption("GPS Position"),
          Caption("Comment")},
         {"Location", "SubStationNear", "SubStationFar", "PostalCode", "Country", "GpsPosition",
          "Comment"},
         [] { return QVariant::fromValue(MakeTextEntry<LocationV1>()); }},
        {"procedure",
         Access<ProcedureV1>(),
         QStringLiteral("CommonDRELM::Entries::Procedure::ProcedureV1"),
         QStringLiteral("{2E5D0E89-6BF6-1014-916E-F99014A04EF6}"),
         QStringLiteral("drelm_dac_procedure"),
         {"Name", "Type", "Steps"},
         {"QString", "QString", "QVector<double>"},
         {"Name", "Type", "Steps"},
         {Caption("Name", "Procedure"), Caption("Type"), Caption("Steps")},
         {"Name"},
         [] { return QVariant::fromValue(MakeProcedure()); }},
        {"person",
         Access<PersonV1>(),
         QStringLiteral("CommonDRELM::Entries::Person::PersonV1"),
         QStringLiteral("{0F725564-6BF6-1014-9A12-C19414A04EF6}"),
         QStringLiteral("drelm_person"),
         {"Name", "Company", "Address", "ContactDetails"},
         Repeated("QString", 4),
         {"Name", "Company", "Address", "ContactDetails"},
         {Caption("Name", "Person"), Caption("Company"), Caption("Address"),
          Caption("Contact details")},
         {"Name", "Company", "Address", "ContactDetails"},
         [] { return QVariant::fromValue(MakeTextEntry<PersonV1>()); }},
        {"device",
         Access<DacDeviceV1>(),
         QStringLiteral("CommonDRELM::Entries::Device::DacDeviceV1"),
         QStringLiteral("{E81AD8ED-6BF7-1014-BA36-86127F47A826}"),
         QStringLiteral("drelm_dac_device"),
         {"SerialNumber", "DeviceType", "Capabilities", "GainFactors", "AvailableGainIndizes",
          "AdcResolution", "Device_SoftwareVersion", "Device_FPGAVersion", "Inductance"},
         {"QString", "QString", "QString", "QList<double>", "QList<uchar>", "uchar", "QString",
          "QString", "double"},
         {"SerialNumber", "DeviceType"},
         {Caption("Serial number"), Caption("Device type"), Caption("Capabilities"), "GainFactors",
          "AvailableGainIndizes", "AdcResolution", Caption("Device software version"),
          Caption("Device FPGA version"), Caption("Inductance")},
         {},
         [] { return QVariant::fromValue(MakeDevice()); }},
    };
}

// Runs each type through the same steps: registered names, stored identity, the description of its
// properties, then a filled entry written and read in two ways. The identity checks carry on after
// a failure; the ASSERT lines end the whole test, including the types still to come.
TEST(MasterDataEntryTypes, EachTypeKeepsItsStoredIdentityAndRoundTripsThroughItsParser)
{
    // Installed before the first entry is created and kept to the end of the test, so captions
    // have the form Caption() builds whether they are looked up at creation or on request.
    const CaptionTranslator translator;
    for (const MasterDataTypeRow &row : MasterDataTypeRows()) {
        SCOPED_TRACE(row.label);
        const EntryTypeAccess &type = row.type;
        EXPECT_EQ(type.metaTypeName, row.metaTypeName);
        // QMetaType::type() gives UnknownType for a name that is not registered. The pointer and
        // list forms are looked up by text, because a stored variant names its type that way too.
        for (const QString &name : {row.metaTypeName + QStringLiteral("Ptr"),
                                    row.metaTypeName + QStringLiteral("ConstPtr"),
                                    QStringLiteral("QList<%1>").arg(row.metaTypeName)})
            EXPECT_NE(QMetaType::type(name.toLatin1()), int(QMetaType::UnknownType))
                << name.toStdString();
        EXPECT_EQ(type.guid, row.guid);
        EXPECT_EQ(type.category, row.category);
        EXPECT_EQ(type.version, QStringLiteral("v1"));
        // The key joins category and version, for example "drelm_dac_cable_v1".
        EXPECT_EQ(type.parserKey, row.category + QStringLiteral("_v1"));

        const DataEntry fresh = type.create();
        EXPECT_EQ(fresh.getGuid(), row.guid);
        // isDefault() is false here although no value was changed, so it does not tell whether the
        // values are still at their defaults.
        EXPECT_FALSE(fresh.isDefault());
        EXPECT_TRUE(fresh.isValid());
        EXPECT_EQ(fresh.getPropertyNames(), row.names);
        // The columns are collected first and compared as whole lists, so a missing, extra or
        // moved property shows in the same message.
        QStringList types;
        QStringList searchable;
        QStringList captions;
        QStringList withIcon;
        for (const QString &name : fresh.getPropertyNames()) {
            const auto property = fresh.getProperty(name);
            // Taken from the default value. A default of another type, such as an int in place of
            // a uchar, would change what the raw data carries.
            types.append(QString::fromLatin1(property.getValue().typeName()));
            if (property.isSearchable())
                searchable.append(name);
            captions.append(property.getDescription());
            // An icon whose image is missing is not null, but draws nothing.
            if (!property.getIcon().pixmap(16).isNull())
                withIcon.append(name);
        }
        EXPECT_EQ(types, row.types);
        EXPECT_EQ(searchable, row.searchable);
        EXPECT_EQ(captions, row.captions);
        EXPECT_EQ(withIcon, row.withIcon);

        // Every value other than its default, through the parser and inside a list value.
        const QVariant value = row.nonDefault();
        // The typed value turned into a plain DataEntry, the common form in which both results are
        // compared below. The GUID check after it stops the test if the conversion gave some other
        // entry.
        const DataEntry stored = DataEntry::FromVariant(value);
        ASSERT_EQ(stored.getGuid(), row.guid);
        const QByteArray raw = type.write(value);
        ASSERT_FALSE(raw.isEmpty());
        // Reads the start of the raw data by hand: the GUID as a QString, then the number of
        // properties as a qint64. This pins the layout itself, which a round trip alone would not,
        // since writer and reader could change together.
        QDataStream head(raw);
        // Has to come before the first read, because the version decides how the stream decodes
        // what follows.
        head.setVersion(CommonDRELM::DataEntryRawData::StreamVersion);
        QString guid;
        qint64 count = 0;
        head >> guid >> count;
        EXPECT_EQ(guid, row.guid);
        // The count covers all properties, 5 for a joint and 12 for a cable.
        EXPECT_EQ(count, row.names.size());
        EXPECT_TRUE(MasterEntriesEqual(type.parse(raw), stored));
        // The second path bypasses the parser and goes through the stream operators of the list
        // type.
        EXPECT_TRUE(MasterEntriesEqual(type.throughListValue(value), stored));
    }
}

// The GUID at the start of the raw data decides whether its values are used, not the property
// names in it.
TEST(MasterDataEntryTypes, RawDataOfAnotherTypeReadsAsDefaults)
{
    // Same property names, other GUID.
    const QByteArray customer =
        Access<CustomerV1>().write(QVariant::fromValue(MakeTextEntry<CustomerV1>()));
    // Customer and person share Company, Address and ContactDetails. If names alone decided, the
    // person would come back with "Company value ÄÖÜ" and not with its default.
    EXPECT_TRUE(MasterEntriesEqual(Access<PersonV1>().parse(customer), PersonV1()));
    EXPECT_TRUE(MasterEntriesEqual(Access<LocationV1>().parse(customer), LocationV1()));
    const QByteArray core = Access<CableCoreV1>().write(
        QVariant::fromValue(MakeCore(QStringLiteral("L1"), {MakeJoint(3, 4.5, "x")})));
    // This compares with a newly built entry, which works for types with fixed defaults. A new
    // CableV1 takes the current time as its date, so two of them may differ.
    EXPECT_TRUE(MasterEntriesEqual(Access<CableJointV1>().parse(core), CableJointV1()));
}

// Reads a cable through its parser. If that yields nothing, the result is a new CableV1, which has
// no cores and a current date, so the tests that expect completed cores or a missing date fail
// clearly.
CableV1 ParseCable(const QByteArray &raw)
{
    const auto parsed = CommonDRELM::DataEntryParser<CableV1>().convertFromRawData(raw);
    const auto cable = parsed ? parsed->value<std::shared_ptr<CableV1>>() : nullptr;
    return cable ? *cable : CableV1();
}

// Writes a cable with the given topology and cores directly as raw data. Nothing is completed on
// this side, so the bytes can hold a cable with too few cores for its topology.
QByteArray RawCable(const QVariant &topology, const QStringList &coreNames)
{
    CableV1 cable;
    cable.set(QStringLiteral("Topology"), topology);
    QList<CableCoreV1> cores;
    // Each stored core gets exactly one joint. That mark is how the test tells stored cores from
    // added ones.
    for (const QString &name : coreNames)
        cores.append(MakeCore(name, {MakeJoint(0, 10.0, name)}));
    cable.set(QStringLiteral("Cores"), QVariant::fromValue(cores));
    return CommonDRELM::DataEntryRawData::Write(cable);
}

// Reading adds the cores the topology asks for and that are missing by name. Topologies 2 and 3
// ask for L1, L2 and L3, the others tested here only for L1. Added cores go to the end and stored
// ones keep their place, so topology 3 with L2 and L3 reads as L2, L3, L1. Cores with other names
// do not count: A and B with topology 3 end up as five cores.
TEST(CableV1, ReadingCompletesTheCoresToTheTopologyAndNeverRemovesOne)
{
    const struct
    {
        quint64 topology;
        // The names of the cores written into the raw data, in that order.
        QStringList stored;
        // The names expected after reading, in order, with the added ones last.
        QStringList read;
    } rows[] = {
        {2, {"L1"}, {"L1", "L2", "L3"}},
        {3, {"L2", "L3"}, {"L2", "L3", "L1"}},
        {0, {"L1", "L2", "L3"}, {"L1", "L2", "L3"}},
        {0, {"A", "B", "C"}, {"A", "B", "C", "L1"}},
        {3, {"A", "B"}, {"A", "B", "L1", "L2", "L3"}},
        {1, {}, {"L1"}},
        {9, {}, {"L1"}},
        {3, {"L3", "L1", "L2"}, {"L3", "L1", "L2"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.topology);
        SCOPED_TRACE(row.stored.join(QLatin1Char(',')).toStdString());
        const CableV1 cable = ParseCable(RawCable(QVariant::fromValue(row.topology), row.stored));
        EXPECT_EQ(CoreNames(cable), row.read);
        // The stored cores keep their joints; added cores have none.
        for (const auto &core : cable.get(QStringLiteral("Cores")).value<QList<CableCoreV1>>())
            EXPECT_EQ(core.get(QStringLiteral("Joints")).value<QList<CableJointV1>>().size(),
                      row.stored.contains(core.get(QStringLiteral("Name")).toString()) ? 1 : 0);
    }

    // Empty raw data reads as a cable of topology 0: one core.
    EXPECT_EQ(CoreNames(ParseCable(QByteArray())), QStringList{"L1"});
    // Cables inside a list value complete as well.
    CableV1 listed;
    // The cores are left unset, so the three names expected below can only come from the
    // completion on reading.
    listed.set(QStringLiteral("Topology"), QVariant::fromValue(quint64(2)));
    QByteArray bytes;
    {
        // The writing stream is closed by the block before the same bytes are read.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << QVariant::fromValue(QList<CableV1>{listed});
    }
    QDataStream in(bytes);
    QVariant list;
    in >> list;
    // No parser is called on this path. If the list came back empty, value(0) would give a new
    // cable without cores and the comparison would fail.
    EXPECT_EQ(CoreNames(list.value<QList<CableV1>>().value(0)), (QStringList{"L1", "L2", "L3"}));
    // A new cable has no cores until it is read.
    EXPECT_TRUE(CableV1().get(QStringLiteral("Cores")).value<QList<CableCoreV1>>().isEmpty());
}

// Looks at the stored bytes first and then at the cable read from them, down to single values of
// one joint.
TEST(CableV1, ThreeCoresOfTwoJointsEachRoundTripExactly)
{
    const CableV1 cable = MakeCable();
    const QByteArray raw = CommonDRELM::DataEntryRawData::Write(cable);
    // Each core and each joint is stored by value inside the cable's raw data.
    const auto occurrences = [&raw](const QString &guid) {
        // QDataStream writes a QString as a four-byte length followed by its UTF-16 text. Skipping
        // those four bytes leaves only the text of the GUID, 38 characters in 76 bytes, to search
        // for.
        QByteArray utf16;
        QDataStream out(&utf16, QIODevice::WriteOnly);
        out << guid;
        return raw.count(utf16.mid(4));
    };
    // One GUID for each of the three cores, and below one for each joint, 3 times 2 making 6.
    // Stored by reference, or with a level left out, the counts would be lower.
    EXPECT_EQ(occurrences(CableCoreV1::Guid()), 3);
    EXPECT_EQ(occurrences(CableJointV1::Guid()), 6);

    const CableV1 read = ParseCable(raw);
    // Holds only because the cable already has the cores its topology asks for; an added core
    // would make the two differ.
    EXPECT_TRUE(MasterEntriesEqual(read, cable));
    const auto cores = read.get(QStringLiteral("Cores")).value<QList<CableCoreV1>>();
    // The sizes are asserted because at() below must not reach past the end of a list.
    ASSERT_EQ(cores.size(), 3);
    const auto joints = cores.at(2).get(QStringLiteral("Joints")).value<QList<CableJointV1>>();
    ASSERT_EQ(joints.size(), 2);
    // The second joint of the third core, L3: MakeCable gives it the offset 980.125 and the
    // material "L3 shrink".
    EXPECT_EQ(joints.at(1).get(QStringLiteral("Offset")).toDouble(), 980.125);
    EXPECT_EQ(joints.at(1).get(QStringLiteral("Material")).toString(), "L3 shrink");
    EXPECT_EQ(joints.at(1).get(QStringLiteral("Index")).userType(), int(QMetaType::ULongLong));
}

// A new cable gets the current time as its date, but one read from data without a date must not,
// or an old cable would seem to be made on the day it was opened.
TEST(CableV1, AStoredCableWithoutDateOfManufactureHasNoDate)
{
    // Taken before the cable is created. With the second reading of the clock below it encloses
    // the cable's date, so no exact time has to be known.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const QDateTime made = CableV1().get(QStringLiteral("DateOfManufacture")).toDateTime();
    EXPECT_EQ(made.timeSpec(), Qt::UTC);
    EXPECT_LE(before, made);
    EXPECT_LE(made, QDateTime::currentDateTimeUtc());

    // A cable stored without the property: a plain entry with the cable's GUID.
    const DataEntry withoutDate(CableV1::Guid(), {{QStringLiteral("Name"), QStringLiteral("old"),
                                                   true, QIcon(), QString()}});
    // Two ways for the date to be missing: an entry that stores only a name, and no data at all.
    for (const QByteArray &raw :
         {CommonDRELM::DataEntryRawData::Write(withoutDate), QByteArray()}) {
        const auto cable = std::make_shared<const CableV1>(ParseCable(raw));
        // The date must be invalid, not merely different: the display text checked next is the one
        // for a cable without a date.
        EXPECT_FALSE(cable->get(QStringLiteral("DateOfManufacture")).toDateTime().isValid());
        EXPECT_EQ(CableV1::FormatProperty(cable, QStringLiteral("DateOfManufacture")),
                  "No date provided");
    }
    // A stored date stays.
    EXPECT_EQ(ParseCable(CommonDRELM::DataEntryRawData::Write(MakeCable()))
                  .get(QStringLiteral("DateOfManufacture")),
              MakeCable().get(QStringLiteral("DateOfManufacture")));
}

// A new cable with one property set and the rest at their defaults, as the shared pointer that
// formatting and querying take. The name may be one the cable does not have; the rows with
// "Missing" use that.
DataEntryConstPtr CableWith(const QString &name, const QVariant &value)
{
    auto cable = std::make_shared<CableV1>();
    cable->set(name, value);
    return cable;
}

// Voltages count as absent very close to zero: plus or minus 1e-13 shows "n/a", while 1e-9 shows
// as "1e-09". Text that is no number also shows "n/a". Topologies 0 and 1 share one text, and an
// id outside the table, such as 7, shows as the number itself.
TEST(CableV1, FormatsVoltagesTopologyAndDateForDisplay)
{
    // Used both for the value and for its expected text. The text is built with the system's
    // locale, so the test holds on machines with other date formats. The value's time is 23:59:58
    // UTC, so a change to local time east of UTC would move it to the next day.
    const QDate date(2011, 7, 2);
    const struct
    {
        const char *name;
        QVariant value;
        QString text;
    } rows[] = {
        {"U0", 0.0, "n/a"},
        {"U0", 1e-13, "n/a"},
        {"U", -1e-13, "n/a"},
        {"Um", QStringLiteral("no number"), "n/a"},
        {"U0", 12000.0, "12000"},
        {"U", 1e-9, "1e-09"},
        {"Topology", QVariant::fromValue(quint64(0)), "Single-phase single-core"},
        {"Topology", QVariant::fromValue(quint64(1)), "Single-phase single-core"},
        {"Topology", QVariant::fromValue(quint64(2)), "Three-phase single-core"},
        {"Topology", QVariant::fromValue(quint64(3)), "Three-core"},
        {"Topology", QVariant::fromValue(quint64(7)), "7"},
        {"DateOfManufacture", QDateTime(), "No date provided"},
        {"DateOfManufacture", QDateTime(date, QTime(23, 59, 58), Qt::UTC),
         QLocale::system().toString(date, QLocale::ShortFormat)},
        {"Length", 500.5, "500.5"},
        {"Name", QStringLiteral("K-17"), "K-17"},
        {"Missing", QVariant(), ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SCOPED_TRACE(row.value.toString().toStdString());
        EXPECT_EQ(CableV1::FormatProperty(CableWith(row.name, row.value), row.name), row.text);
    }
    // A null entry gives an empty text, not "n/a".
    EXPECT_EQ(CableV1::FormatProperty(nullptr, QStringLiteral("U0")), QString());
}

// Numbers and dates are matched against a pair whose two ends both belong to the range; topologies
// are matched by their key and names by a part of their text.
TEST(CableV1, QueriesRangesWithBothEndsAndTopologiesByTheirKey)
{
    // The date range runs from the first millisecond of 2010 to the last of 2012. The rows one
    // millisecond outside it show that nothing is rounded to whole days.
    const QDateTime first(QDate(2010, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime last(QDate(2012, 12, 31), QTime(23, 59, 59, 999), Qt::UTC);
    const QVariant dates = QVariant::fromValue(qMakePair(first, last));
    // One pair serves all the numeric properties. A query that is not a pair acts like the range 0
    // to 0: a length of 0 matches "no range" and a length of 5 does not.
    const QVariant lengths = QVariant::fromValue(qMakePair(100.0, 200.0));
    // The key belongs to topologies 0 and 1, so both match it. The text shown to the user,
    // "Single-phase single-core", is not accepted as a query.
    const QVariant one = QStringLiteral("one_phase_single_core");
    const struct
    {
        const char *name;
        // May have another type than the property normally holds. "150" as text is compared as a
        // number and a date given as text is parsed, while an invalid date lies in no range.
        QVariant value;
        QVariant query;
        bool matches;
    } rows[] = {
        {"Length", 100.0, lengths, true},
        {"Length", 150.0, lengths, true},
        {"Length", 200.0, lengths, true},
        {"Length", 99.9, lengths, false},
        {"Length", 200.0001, lengths, false},
        {"Length", 0.0, QStringLiteral("no range"), true},
        {"Length", 5.0, QStringLiteral("no range"), false},
        {"Velocity", 200.0, lengths, true},
        {"U0", 100.0, lengths, true},
        {"U", 201.0, lengths, false},
        {"Um", QStringLiteral("150"), lengths, true},
        {"Topology", QVariant::fromValue(quint64(0)), one, true},
        {"Topology", QVariant::fromValue(quint64(1)), one, true},
        {"Topology", QVariant::fromValue(quint64(2)), one, false},
        {"Topology", QVariant::fromValue(quint64(3)), QStringLiteral("three_core"), true},
        {"Topology", QVariant::fromValue(quint64(0)), QStringLiteral("Single-phase single-core"),
         false},
        {"DateOfManufacture", first, dates, true},
        {"DateOfManufacture", last, dates, true},
        {"DateOfManufacture", first.addMSecs(-1), dates, false},
        {"DateOfManufacture", last.addMSecs(1), dates, false},
        {"DateOfManufacture", QDateTime(), dates, false},
        {"DateOfManufacture",
         QDateTime(QDate(2011, 6, 1), QTime(12, 0), Qt::UTC).toString(Qt::TextDate), dates, true},
        {"DateOfManufacture",
         QDateTime(QDate(2013, 6, 1), QTime(12, 0), Qt::UTC).toString(Qt::TextDate), dates, false},
        {"Name", QStringLiteral("Cable K-17"), QStringLiteral("K-1"), true},
        {"Name", QStringLiteral("Cable K-17"), QStringLiteral("k-1"), false},
        {"Missing", QStringLiteral("x"), QString(), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SCOPED_TRACE(row.value.toString().toStdString());
        EXPECT_EQ(CableV1::QueryProperty(CableWith(row.name, row.value), row.name, row.query),
                  row.matches);
    }
    // A null entry matches nothing.
    EXPECT_FALSE(CableV1::QueryProperty(nullptr, QStringLiteral("Length"), lengths));
}

// The same split as in reading: topologies 2 and 3 need three cores. An unknown id such as 9
// counts as single-core, just as reading completes it with L1 alone.
TEST(CableV1, NeedsThreeCoresForTopologiesTwoAndThreeOnly)
{
    const std::pair<quint64, bool> rows[] = {
        {0, false}, {1, false}, {2, true}, {3, true}, {9, false}};
    for (const auto &[topology, multiCore] : rows) {
        CableV1 cable;
        cable.set(QStringLiteral("Topology"), QVariant::fromValue(topology));
        EXPECT_EQ(cable.isMultiCoreCable(), multiCore) << topology;
    }
}

// Reads through the model's data and not through its items, so a cell without an item gives an
// empty text.
QStringList RowTexts(const QStandardItemModel &model, int row)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts.append(model.data(model.index(row, column)).toString());
    return texts;
}

// Each core gives one row for each of its joints and then one for the cable end, whose offset is
// the cable's length. The core's name stands only in its first row.
TEST(CableV1, CableModelListsEachCoresJointsAndTheCableEnd)
{
    CableV1 cable;
    cable.set(QStringLiteral("Length"), 500.0);
    CableJointV1 first;
    // Offsets are shown in whole metres, rounded: 120.4 becomes "120 m", and 300.6 below becomes
    // "301 m".
    first.set(QStringLiteral("Offset"), 120.4);
    first.set(QStringLiteral("Material"), QStringLiteral("resin"));
    first.set(QStringLiteral("Comment"), QStringLiteral("wet"));
    CableJointV1 second;
    second.set(QStringLiteral("Offset"), 300.6);
    // One core with joints and one without, so the list must show a cable end for both.
    cable.set(QStringLiteral("Cores"), QVariant::fromValue(QList<CableCoreV1>{
                                           MakeCore("L1", {first, second}), MakeCore("L2")}));

    // An empty name asks for all cores. The caller owns the returned model, hence the unique_ptr.
    const std::unique_ptr<QStandardItemModel> all(cable.getCableModel(QString()));
    ASSERT_TRUE(all);
    // A parent would delete the model as well, which would conflict with the owner here.
    EXPECT_EQ(all->parent(), nullptr);
    QStringList headers;
    for (int column = 0; column < all->columnCount(); ++column)
        headers.append(all->headerData(column, Qt::Horizontal).toString());
    EXPECT_EQ(headers,
              (QStringList{"Cores", "Offset", "Date of manufacture", "Material", "Comment"}));
    // L1 gives two joints and an end, L2 only an end, which makes 3 plus 1 rows.
    ASSERT_EQ(all->rowCount(), 4);
    EXPECT_EQ(RowTexts(*all, 0), (QStringList{"L1", "120 m", "", "resin", "wet"}));
    EXPECT_EQ(RowTexts(*all, 1), (QStringList{"", "301 m", "", "", ""}));
    EXPECT_EQ(RowTexts(*all, 2), (QStringList{"", "500 m", "", "", ""}));
    EXPECT_EQ(RowTexts(*all, 3), (QStringList{"L2", "500 m", "", "", ""}));

    // With a name given, only the rows of that core remain. L2 has no joints, so its end row comes
    // first and carries the name.
    const std::unique_ptr<QStandardItemModel> secondCore(cable.getCableModel("L2"));
    ASSERT_EQ(secondCore->rowCount(), 1);
    EXPECT_EQ(RowTexts(*secondCore, 0), (QStringList{"L2", "500 m", "", "", ""}));
    // Core names are matched with their case. A name that is not found still gives a model with
    // its five columns, only without rows.
    const std::unique_ptr<QStandardItemModel> none(cable.getCableModel("l2"));
    EXPECT_EQ(none->rowCount(), 0);
    EXPECT_EQ(none->columnCount(), 5);
    // The model is a copy: the cable's joints are unchanged.
    EXPECT_EQ(cable.get(QStringLiteral("Cores"))
                  .value<QList<CableCoreV1>>()
                  .at(0)
                  .get(QStringLiteral("Joints"))
                  .value<QList<CableJointV1>>()
                  .size(),
              2);
}

// Steps are joined with single spaces and at most six significant digits: 1234567 becomes
// "1.23457e+06" and one third "0.333333". A value that is no list of numbers gives an empty text.
TEST(ProcedureV1, FormatsStepsAsPlainNumbersWhateverTheLanguage)
{
    // A default-constructed QLocale is the current default, kept here to be put back later.
    const QLocale previous;
    // German writes a decimal comma, so a format that followed the default locale would give "0,5"
    // and fail.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct
    {
        const char *name;
        QVariant value;
        QString text;
    } rows[] = {
        {"Steps", QVariant::fromValue(QVector<double>{0, 0.5, 1, 1.1}), "0 0.5 1 1.1"},
        {"Steps", QVariant::fromValue(QVector<double>{}), ""},
        {"Steps", QVariant::fromValue(QVector<double>{1234567.0, 1.0 / 3.0, -2.5}),
         "1.23457e+06 0.333333 -2.5"},
        {"Steps", QStringLiteral("1 2 3"), ""},
        {"Type", QStringLiteral("relative"), "relative"},
        {"Name", QStringLiteral("Standard 0.5 U0"), "Standard 0.5 U0"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto procedure = std::make_shared<ProcedureV1>();
        procedure->set(row.name, row.value);
        EXPECT_EQ(ProcedureV1::FormatProperty(procedure, row.name), row.text);
    }
    // The default locale is shared by the whole process. The loop uses EXPECT and not ASSERT,
    // because an early return would skip this line and leave later tests running in German.
    QLocale::setDefault(previous);
    // A new procedure already has a type, so its text is not empty.
    EXPECT_EQ(ProcedureV1::FormatProperty(std::make_shared<ProcedureV1>(), "Type"), "relative");
    EXPECT_EQ(ProcedureV1::FormatProperty(nullptr, "Steps"), QString());
}

// The query may match any part of the text, with its case respected. An empty query matches a
// property the entry has, even the unset Company, but not one it lacks.
TEST(DataEntry, DefaultQueryFindsTheQueryTextInTheValueText)
{
    auto person = std::make_shared<PersonV1>();
    // The line break shows that "*" reaches across lines: "Ada*London" matches.
    person->set(QStringLiteral("Name"), QStringLiteral("Ada Lovelace\nLondon"));
    const struct
    {
        const char *name;
        QVariant query;
        bool matches;
    } rows[] = {
        {"Name", QStringLiteral("Love"), true},
        {"Name", QStringLiteral("Ada Lovelace\nLondon"), true},
        {"Name", QStringLiteral("love"), false},
        {"Name", QString(), true},
        {"Name", QStringLiteral("A?a"), true},
        {"Name", QStringLiteral("Ada*London"), true},
        {"Name", QStringLiteral("Babbage"), false},
        {"Company", QString(), true},
        {"Company", QStringLiteral("x"), false},
        {"Missing", QString(), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SCOPED_TRACE(row.query.toString().toStdString());
        EXPECT_EQ(DataEntry::QueryProperty(person, row.name, row.query), row.matches);
    }
}

// Cable types, addresses and paths hold characters that a file-name pattern treats apart: in the
// default search only "*" and "?" are wildcards, and both match them too.
TEST(DataEntry, DefaultQueryWildcardsMatchEveryCharacter)
{
    // The query may match anywhere in the value. Brackets, dots and backslashes stand for
    // themselves: "[3]" is found in "Feld [3]" but not in "Feld 3", and "1.5" is not found in "105
    // km". Slash and backslash are different characters, and case counts beyond ASCII too.
    const struct
    {
        // UTF-8 text, converted with fromUtf8 below. The plug sign between A and B takes two
        // UTF-16 units, yet a single "?" has to match it.
        const char *value;
        const char *query;
        bool matches;
    } rows[] = {
        {"NA2XS2Y 1x240/25", "", true},
        {"NA2XS2Y 1x240/25", "240/25", true},
        {"NA2XS2Y 1x240/25", "1x*25", true},
        {"NA2XS2Y 1x240/25", "240?25", true},
        {"5/7", "*", true},
        {"5/7", "/", true},
        {"5/7", "5/8", false},
        {"C:\\Kabel\\A", "\\Kabel\\", true},
        {"C:\\Kabel\\A", "\\", true},
        {"C:/Kabel/A", "\\", false},
        {"Feld [3]", "[3]", true},
        {"Feld [3]", "[", true},
        {"Feld 3", "[3]", false},
        {"Feld 3", "[", false},
        {"1.5 km", "1.5", true},
        {"105 km", "1.5", false},
        {"Umspannwerk S\u00fcd", "S\u00fcd", true},
        {"Umspannwerk S\u00fcd", "S?d", true},
        {"Umspannwerk Sud", "S\u00fcd", false},
        {"\u00d8lstykke", "\u00f8", false},
        {"\u7535\u7f06 A", "\u7535\u7f06", true},
        {"A\U0001F50CB", "A?B", true},
        {"", "", true},
        {"", "x", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.value);
        SCOPED_TRACE(row.query);
        auto person = std::make_shared<PersonV1>();
        person->set(QStringLiteral("Address"), QString::fromUtf8(row.value));
        EXPECT_EQ(DataEntry::QueryProperty(person, QStringLiteral("Address"),
                                           QString::fromUtf8(row.query)),
                  row.matches);
    }
}

// A made-up serial number is identified by its prefix and four characters derived from the gain
// factors. What follows the prefix does not count: 0001 and 0042 with the same factors both give
// 6F51. The order of the factors does count, and a value that is no list gives the same result as
// an empty one.
TEST(DacDeviceV1, IdentifiesMadeUpSerialNumbersByTheirGainFactors)
{
    // Taken from the library, so the test does not repeat the text; only its length is fixed. A
    // serial number with the prefix in lower case is not treated as made up and comes back
    // unchanged.
    const QString prefix = CommonDRELM::Entries::Device::MadeUpSerialNumberPrefix();
    ASSERT_EQ(prefix.size(), 6);
    const QString made = prefix + QStringLiteral("0001");
    const QVariant oneFactor = QVariant::fromValue(QList<double>{1.0});
    const struct
    {
        QString serialNumber;
        QVariant factors;
        QString identification;
    } rows[] = {
        {QStringLiteral("D1234-5678"), oneFactor, QStringLiteral("D1234-5678")},
        {QString(), oneFactor, QString()},
        {prefix.toLower() + QStringLiteral("0001"), oneFactor,
         prefix.toLower() + QStringLiteral("0001")},
        {made, QVariant::fromValue(QList<double>{}), prefix + QStringLiteral("CF3E")},
        {made, oneFactor, prefix + QStringLiteral("6F51")},
        {prefix + QStringLiteral("0042"), oneFactor, prefix + QStringLiteral("6F51")},
        {made, QVariant::fromValue(QList<double>{1.0, 2.0}), prefix + QStringLiteral("378D")},
        {made, QVariant::fromValue(QList<double>{2.0, 1.0}), prefix + QStringLiteral("764C")},
        {made, QStringLiteral("no list"), prefix + QStringLiteral("CF3E")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.serialNumber.toStdString());
        // A new device for each row, so only the serial number and the factors differ between
        // them.
        DacDeviceV1 device = MakeDevice();
        device.set(QStringLiteral("SerialNumber"), row.serialNumber);
        device.set(QStringLiteral("GainFactors"), row.factors);
        EXPECT_EQ(device.getDeviceIdentification(), row.identification);
    }
    // Without a serial number the identification is empty as well.
    EXPECT_EQ(DacDeviceV1().getDeviceIdentification(), QString());
}

TEST(DacEnumerations, TopologiesAndProcedureTypesConvertByTheirTables)
{
    // The largest value marks a key that was not found. Zero could not serve, since it is the id
    // of a topology.
    const unsigned long long notFound = std::numeric_limits<unsigned long long>::max();
    const struct
    {
        unsigned long long id;
        // The enumeration value is one above the id, which leaves 0 for an id outside the table,
        // such as 4.
        int topology;
        const char *key;
    } topologies[] = {{0, 1, "one_phase_single_core"},
                      {1, 2, "one_phase_single_core"},
                      {2, 3, "three_phase_single_core"},
                      {3, 4, "three_core"},
                      {4, 0, ""}};
    for (const auto &row : topologies) {
        EXPECT_EQ(int(DacUtils::ConvertModeIdToDacCableTopology(row.id)), row.topology) << row.id;
        EXPECT_EQ(DacUtils::ConvertDacCableTopologyIdToString(row.id), row.key) << row.id;
    }
    // Topologies 0 and 1 share this key and the lookup gives the first. Id 1 therefore comes back
    // as 0 after a conversion to its key and back.
    EXPECT_EQ(DacUtils::ConvertStringToDacCableTopologyId("one_phase_single_core"), 0u);
    EXPECT_EQ(DacUtils::ConvertStringToDacCableTopologyId("three_core"), 3u);
    EXPECT_EQ(DacUtils::ConvertStringToDacCableTopologyId("Three_core"), notFound);
    // One key for each id, in the order of the ids, so the shared key stands there twice.
    EXPECT_EQ(DacUtils::GetDacCableTopologyStrings(),
              (QStringList{"one_phase_single_core", "one_phase_single_core",
                           "three_phase_single_core", "three_core"}));

    // Filled by the lookups below and deliberately reused: a failed lookup must leave it as the
    // last successful one set it.
    CommonDRELM::DAC::DacEnumerationValueInfo info;
    ASSERT_TRUE(DacUtils::ConvertStringToDacCableTopologyInfo("three_core", info));
    EXPECT_EQ(info.name, "three_core");
    EXPECT_TRUE(info.icon.isNull());
    // translator is a function that gives the display text when called, while name stays the fixed
    // key.
    EXPECT_EQ(info.translator(), "Three-core");
    EXPECT_FALSE(DacUtils::ConvertStringToDacCableTopologyInfo("four_core", info));
    // Still the entry from the lookup before, since "four_core" was not found.
    EXPECT_EQ(info.name, "three_core");

    EXPECT_EQ(DacUtils::GetDacProcedureTypeStrings(), (QStringList{"absolute", "relative"}));
    EXPECT_EQ(int(DacUtils::ConvertStringToDacProcedureType("absolute")), 1);
    EXPECT_EQ(int(DacUtils::ConvertStringToDacProcedureType("relative")), 2);
    // Keys are matched with their case; one that does not match gives 0, outside the two types 1
    // and 2.
    EXPECT_EQ(int(DacUtils::ConvertStringToDacProcedureType("Relative")), 0);
    ASSERT_TRUE(DacUtils::ConvertStringToDacProcedureTypeInfo("absolute", info));
    EXPECT_EQ(info.translator(), "Absolute Voltage Level");
    ASSERT_TRUE(DacUtils::ConvertStringToDacProcedureTypeInfo("relative", info));
    EXPECT_EQ(info.translator(), "Relative Voltage Level");
    EXPECT_FALSE(DacUtils::ConvertStringToDacProcedureTypeInfo("", info));
    // An empty key is not found either, and the information from "relative" is kept.
    EXPECT_EQ(info.name, "relative");
}

TEST(DacEnumerations, DeviceModeIdsConvertExactlyBothWays)
{
    // The position in the list is the id, so the order matters and the loop's limit of 5 must
    // follow its length.
    const char *const names[] = {"dac_mode", "vlf_mode", "leakage_current_mode", "two_side_mode",
                                 "dac_extC_mode"};
    for (quint8 id = 0; id < 5; ++id) {
        EXPECT_EQ(DacUtils::ConvertDacDeviceModeIdToString(id), names[id]);
        EXPECT_EQ(DacUtils::ConvertStringToDacDeviceModeId(names[id]), id);
    }
    // The first id after the table gives an empty text. So does 255, the value for a name not
    // found, which therefore never turns into a mode name.
    EXPECT_EQ(DacUtils::ConvertDacDeviceModeIdToString(5), QString());
    EXPECT_EQ(DacUtils::ConvertDacDeviceModeIdToString(255), QString());
    // Only the case of one letter differs from "dac_extC_mode", and that is enough for the name
    // not to be found.
    EXPECT_EQ(DacUtils::ConvertStringToDacDeviceModeId("dac_extc_mode"), 255);
    EXPECT_EQ(DacUtils::ConvertStringToDacDeviceModeId(""), 255);
}

} // namespace
} // namespace TrastorTests
