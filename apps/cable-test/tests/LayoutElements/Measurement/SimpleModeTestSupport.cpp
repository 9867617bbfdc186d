/*
 * Stands in for the device and the procedure around one simple-mode element: it seeds the
 * attributes and entries, shows the element on them, then reads what the element requests and
 * writes the answers. All paths start at one modules path shared by the whole process, and the
 * fixture adds a serial made anew for each case, so module-wide settings and the chosen cable and
 * procedure are shared between cases while device state is not. SetUp has to run before
 * showElement, and beginTest and setSequenceStatus need the shown element because they look up its
 * button.
 */
#include "SimpleModeTestSupport.h"

#include <DoubleVectorParser.h>

#include <CommonDRELM/ConnectionStatus.h>
#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Cable/CableCoreV1.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/Orientation.h>

#include <Utilities/Conversion/SpecificationLoader.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Testing/Attributes.h>
#include <Testing/Helpers.h>
#include <Testing/Repositories.h>
#include <Testing/SyntheticShots.h>

#include <QApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QtMath>

namespace PellwickSimpleModeTests {

namespace {

// The context is built on the first call and kept for the process, so each path made from it
// starts with the same unique modules name. Building it also loads the conversions and registers
// the vector parser.
std::shared_ptr<Shared::GuiContexts::GuiContexts> SimpleContext()
{
    static const auto context = [] {
        auto made = std::make_shared<Shared::GuiContexts::GuiContexts>();
        made->setGuiContextByType(Shared::GuiContexts::Modules,
                                  {QStringLiteral("pellwick_simple_mode_tests"),
                                   Testing::UniqueName(QStringLiteral("modules"))});
        Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
            made, {QStringLiteral(PELLWICK_TEST_CONVERSIONS_DIR)});
        // The vector elements of the procedure entries, as the module registers them.
        RegisterDoubleVectorParser(Testing::AppData());
        return made;
    }();
    // Every call: another case may have set the language back since the first one.
    qApp->setProperty("current_language", QLocale::c());
    return context;
}

// The entry's type is category and version joined by an underscore, both taken from Entry, so the
// elements appended to it should be of that same Entry class.
template<typename Entry> EntryPtr SimpleModeEntry(const QString &name)
{
    return CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        Entry::Category(), Bramlet::AppData::Custom,
        QStringLiteral("%1_%2").arg(Entry::Category(), Entry::Version()), name, QString(),
        Bramlet::AppData::Volatile, 0);
}

} // namespace

// Stamps the element with the current time in milliseconds. A null entry gives an empty string
// instead of a crash, so callers detect a failed entry creation by checking the returned id with
// isEmpty.
QString AppendElement(const EntryPtr &entry, const QVariant &value)
{
    return entry ? entry->getManipulationInterface()->appendDataElement(
                       quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
                       value, Bramlet::Notification::PostCreate)
                 : QString();
}

double SecondsToNextShot(const QLabel &label)
{
    const QString prefix = QStringLiteral("Time to next shot: ");
    return label.text().startsWith(prefix) ? label.text().mid(prefix.size()).chopped(2).toDouble()
                                           : -1.0;
}

Shared::GuiContexts::ReaderInterface::ConstPtr CaseContext()
{
    return SimpleContext();
}

QString ModulesPath(const QStringList &elements)
{
    return Testing::AppConfig()->getPathFromPathElements(
        SimpleContext()->getGuiContextByType(Shared::GuiContexts::Modules) + elements);
}

QVariant Read(const QString &path)
{
    return Testing::ReadAttribute(Testing::AppConfig(), path);
}

// Creates the attribute if it does not exist yet and writes it otherwise, so the same call serves
// the first seeding in SetUp and the later changes of a case.
bool Write(const QString &path, const QVariant &value)
{
    if (!Testing::AppConfig()->getAttributesQueryInterface()->getAttribute(path))
        return Testing::CreateAttribute(Testing::AppConfig(), path, value);
    return Testing::WriteAttribute(Testing::AppConfig(), path, value);
}

// Polls until the attribute equals the value. The read copy is first converted to the value's
// type, so a stored text "15" matches the int 15; a value that does not convert, such as that of a
// missing attribute, counts as not yet there and the wait goes on until it times out.
bool Holds(const QString &path, const QVariant &value)
{
    return Testing::WaitUntil([&] {
        QVariant read = Read(path);
        return read.convert(value.userType()) && read == value;
    });
}

// QJsonObject keeps its keys sorted and the compact form has no blanks, so equal objects give
// equal strings. The waits on navigation requests rely on this, as they compare text.
QString Compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// For "to_start" this gives {"navigate":"to_start"}, the exact text showElement and beginTest wait
// for.
QString Navigation(const QString &command)
{
    return Compact({{QStringLiteral("navigate"), command}});
}

QString Progress(int currentShot, int shots, const QString &current, const QString &next)
{
    return Compact({{QStringLiteral("current_shot"), currentShot},
                    {QStringLiteral("number_of_shots"), shots},
                    {QStringLiteral("current_voltage"), current},
                    {QStringLiteral("next_voltage"), next},
                    {QStringLiteral("previous_voltage"), QString()}});
}

// A failed assertion here skips the test body, but TearDown still runs. Module-wide attributes are
// written again for each case because the one before may have left other values in them.
void SimpleModeCase::SetUp()
{
    // Each step below goes through this repository, so the case stops here rather than use a null
    // pointer.
    ASSERT_TRUE(Testing::AppConfig()) << "the framework core (Bramlet) is not loaded";
    serial = Testing::UniqueName(QStringLiteral("DAC-SIMPLE"));
    const QString connectionPath = ModulesPath({"connections", serial});
    struct Initial
    {
        QString path;
        QVariant value;
    };
    // The common starting point: link established, high voltage on and ready, shot 1 of 3,
    // sequence idle, no cable or procedure chosen. A case has to write just what differs from it.
    const QList<Initial> initial{
        {module(QStringLiteral("current_measurment_simple_mode")), true},
        {module(QStringLiteral("automatic_sequence_time")), 1000.0},
        {module(QStringLiteral("softlevel_attenuation_change")), 25.0},
        {module(QStringLiteral("hardlevel_attenuation_change")), 10.0},
        {response({"device_status", "device_mode"}), QStringLiteral("dac_mode")},
        {response({"device_status", "status_bits", "hv_on"}), true},
        {response({"device_status", "status_bits", "hv_ready"}), true},
        {response({"procedure_navigation"}), Progress(1, 3)},
        {response({"start_acquisition"}), false},
        {response({"attenuator_index"}), 15},
        {request(QStringLiteral("procedure_navigation")), QString()},
        {request(QStringLiteral("start_acquisition")), false},
        {request(QStringLiteral("attenuator_index")), 0},
        {device({"measurement_sequence_status"}), QStringLiteral("idle")},
        {device({"start_stop_test"}), false},
        {device({"cable_core_name"}), QString()},
        {device({"catalog", "test", "current"}), QString()},
        {ModulesPath({"catalog", "dac", "cable", "current"}), QString()},
        {ModulesPath({"catalog", "dac", "procedure", "current"}), QString()},
        {device({"connection"}), connectionPath},
        {ModulesPath({"connections", serial, "status"}),
         CommonDRELM::CreateConnectionStatusString(CommonDRELM::Established, 1)},
        {connection(QStringLiteral("get_error")), QString()},
        {connection(QStringLiteral("custom_dac_command")), QString()}};
    for (const Initial &value : initial)
        ASSERT_TRUE(Write(value.path, value.value)) << value.path.toStdString();
    results = SimpleModeEntry<CommonDRELM::Entries::Test::DacResultV1>(serial);
    shots = SimpleModeEntry<CommonDRELM::Entries::Test::ShotV1>(serial + QStringLiteral("_shots"));
    ASSERT_TRUE(results && shots);
    // Comes last because the id exists only once the shots entry has been created.
    ASSERT_TRUE(Write(device({"catalog", "shot", "entry"}), shots->getUuid()));
}

// The element goes first, so it is no longer there to react when its entries are removed. Either
// entry may be null if SetUp stopped early.
void SimpleModeCase::TearDown()
{
    element.reset();
    for (const EntryPtr &entry : {results, shots}) {
        if (entry)
            Testing::AppData()->getDataEntryInterface()->removeDataEntry(entry->getUuid());
    }
}

QString SimpleModeCase::device(const QStringList &elements) const
{
    return ModulesPath(QStringList{QStringLiteral("dac"), QStringLiteral("devices"), serial} +
                       elements);
}

QString SimpleModeCase::response(const QStringList &elements) const
{
    return device(QStringList{QStringLiteral("response")} + elements);
}

// Messages lie under the connection, not under the device; the device's "connection" attribute
// written in SetUp holds the path that links the two.
QString SimpleModeCase::connection(const QString &message) const
{
    return ModulesPath({"connections", serial, "protocol", message});
}

QString SimpleModeCase::module(const QString &name) const
{
    return ModulesPath({"dac", "measurement", name});
}

// Returns false if the element does not initialize in time or, when active, does not make its two
// opening requests. With active false nothing is checked about those requests, so a case that
// expects none has to look itself.
bool SimpleModeCase::showElement(const QString &deviceMode,
                                 const std::function<void(Element &)> &prepare, bool active)
{
    // Both requests get values that differ from the awaited "to_start" and 15. Without this,
    // values left by an element shown earlier in the case would satisfy the waits below at once.
    EXPECT_TRUE(Write(request(QStringLiteral("procedure_navigation")), QString()));
    EXPECT_TRUE(Write(request(QStringLiteral("attenuator_index")), 0));
    // On a second call the new element is constructed before the assignment destroys the previous
    // one, so for a moment both exist on the same serial.
    element = std::make_unique<Element>(
        SimpleContext(), Shared::Layout::Orientation(QStringLiteral("dac_app"), nullptr, QString(),
                                                     QStringLiteral("DacSimpleMeasurementMode"),
                                                     Shared::Layout::LayoutSpecificationElement(),
                                                     Shared::Layout::LayoutInstanceElement(
                                                         QStringLiteral("element"), QString(),
                                                         QJsonObject{{"serial_number", serial},
                                                                     {"device_mode", deviceMode}}),
                                                     QString()));
    // Runs before the element is resized and shown, so a case can change it or connect to it while
    // it is still hidden.
    if (prepare)
        prepare(*element);
    element->resize(720, 200);
    element->show();
    // The activation resets the procedure to its start and the attenuator to 15.
    if (!Testing::WaitUntil([&] { return element->isUiInitialized(); }))
        return false;
    return !active || (Holds(request(QStringLiteral("procedure_navigation")),
                             Navigation(QStringLiteral("to_start"))) &&
                       Holds(request(QStringLiteral("attenuator_index")), 15));
}

void SimpleModeCase::setHighVoltage(bool on)
{
    EXPECT_TRUE(Write(response({"device_status", "status_bits", "hv_on"}), on));
}

// Clicks the start button, answers the boxes and plays the procedure's part until the first shot
// is requested. The request is set to false first, so the true awaited at the end must come from
// this start and not from an earlier one.
bool SimpleModeCase::beginTest(const QList<BoxScript::Step> &afterWarning)
{
    EXPECT_TRUE(Write(request(QStringLiteral("start_acquisition")), false));
    QList<BoxScript::Step> steps{BoxScript::Click(QStringLiteral("OK"))};
    // The script must exist before the click: a modal box opened inside click() would keep it from
    // returning until something answers the box.
    BoxScript boxes(steps + afterWarning);
    child<QAbstractButton>(QStringLiteral("btnAutomaticTestStartStop"))->click();
    // The procedure answers its move to the start with the step it stands at, as its handler
    // does (until the first shot is requested: the element's watch may still be on its way).
    return boxes.waitDone() && Testing::WaitUntil([&] {
               return Read(request(QStringLiteral("procedure_navigation"))).toString() ==
                      Navigation(QStringLiteral("to_start"));
           }) &&
           Testing::WaitUntil([&] {
               // Each poll writes the current step back unchanged, so shot 1 of 3 stays shot 1 of
               // 3; it is the write itself that serves as the answer. It is repeated because a
               // single write could come before the element watches the attribute.
               return Write(response({"procedure_navigation"}),
                            Read(response({"procedure_navigation"}))) &&
                      Read(request(QStringLiteral("start_acquisition"))).toBool();
           });
}

// Writes the status and waits until the button has followed it in both checked state and text.
// "running" expects a checked "Finish Test"; any other status, such as "idle", expects an
// unchecked "Begin Test".
bool SimpleModeCase::setSequenceStatus(const QString &status)
{
    auto *button = child<QAbstractButton>(QStringLiteral("btnAutomaticTestStartStop"));
    return Write(device({"measurement_sequence_status"}), status) && Testing::WaitUntil([&] {
               const bool running = status == QLatin1String("running");
               return button->isChecked() == running &&
                      button->text() ==
                          (running ? QStringLiteral("Finish Test") : QStringLiteral("Begin Test"));
           });
}

// Uses -1 for the attenuator, so that a later request for 0 or 15 shows as a change. The
// acquisition request is left alone, as beginTest resets it itself.
void SimpleModeCase::clearRequests()
{
    EXPECT_TRUE(Write(request(QStringLiteral("procedure_navigation")), QString()));
    EXPECT_TRUE(Write(request(QStringLiteral("attenuator_index")), -1));
}

// Plays one finished shot in order: reported attenuator, shot data, then the result that refers to
// the shot. The result comes last so that whoever reacts to it finds the other two already in
// place.
void SimpleModeCase::deliverShot(double saturationPercent, int reportedAttenuator)
{
    EXPECT_TRUE(Write(response({"attenuator_index"}), reportedAttenuator));
    Testing::SyntheticShotSpec spec;
    spec.adcResolution = 14;
    // 8192 is half of the 16384 codes that 14 bits give, so 50 percent makes a pulse of 4096 and
    // 33 percent, 2703.36, is rounded to 2703. A change of the resolution above needs a matching
    // change here.
    spec.pulses = {qint32(qRound(saturationPercent / 100.0 * 8192.0))};
    spec.firstPulse = 200;
    const QString shot =
        AppendElement(shots, QVariant::fromValue(CommonDRELM::DataEntryPtr(
                                 std::make_shared<CommonDRELM::Entries::Test::ShotV1>(
                                     Testing::MakeSyntheticShot(spec)))));
    auto result = std::make_shared<CommonDRELM::Entries::Test::DacResultV1>();
    result->set(QStringLiteral("ShotDataRef"), shot);
    // The two crossings lie on either side of firstPulse, 200, so these numbers should be moved
    // together.
    result->set(QStringLiteral("ZeroCrossings"), QVariant::fromValue(QVector<int>{100, 300}));
    EXPECT_FALSE(
        AppendElement(results, QVariant::fromValue(CommonDRELM::DataEntryPtr(result))).isEmpty());
}

// Stores a cable and makes it the current one. What is written as current is the id of the stored
// element, not that of its entry, and it is written last so that it already points to a stored
// cable.
void SimpleModeCase::selectCable(const QVariant &u0, int topologyId, const QStringList &coreNames)
{
    namespace Cable = CommonDRELM::Entries::Cable;
    auto cable = std::make_shared<Cable::CableV1>();
    // An invalid variant leaves U0 unset, which lets a case choose a cable without that value;
    // passing 0 would set it to zero instead.
    if (u0.isValid())
        cable->set(QStringLiteral("U0"), u0);
    cable->set(QStringLiteral("Topology"), topologyId);
    QList<Cable::CableCoreV1> cores;
    for (const QString &name : coreNames) {
        Cable::CableCoreV1 core;
        core.set(QStringLiteral("Name"), name);
        cores << core;
    }
    cable->set(QStringLiteral("Cores"), QVariant::fromValue(cores));
    const QString uuid = AppendElement(SimpleModeEntry<Cable::CableV1>(QStringLiteral("drelm")),
                                       QVariant::fromValue(CommonDRELM::DataEntryPtr(cable)));
    EXPECT_FALSE(uuid.isEmpty());
    EXPECT_TRUE(Write(ModulesPath({"catalog", "dac", "cable", "current"}), uuid));
}

void SimpleModeCase::selectProcedure(const QString &type, const QVector<double> &steps)
{
    namespace Procedure = CommonDRELM::Entries::Procedure;
    auto procedure = std::make_shared<Procedure::ProcedureV1>();
    procedure->set(QStringLiteral("Type"), type);
    // A plain vector in an entry relies on the parser registered with the context. SetUp builds
    // its paths from that context, so the registration has happened before a case gets here.
    procedure->set(QStringLiteral("Steps"), QVariant::fromValue(steps));
    const QString uuid =
        AppendElement(SimpleModeEntry<Procedure::ProcedureV1>(QStringLiteral("drelm")),
                      QVariant::fromValue(CommonDRELM::DataEntryPtr(procedure)));
    EXPECT_FALSE(uuid.isEmpty());
    EXPECT_TRUE(Write(ModulesPath({"catalog", "dac", "procedure", "current"}), uuid));
}

// Returns the last vector stored in this serial's entry for the key. A missing entry fails the
// test without ending it, while an entry that has no elements yet gives an empty vector and no
// failure, so a case can check that nothing was published.
QVector<double> SimpleModeCase::published(const QString &key) const
{
    const auto entry = Testing::AppData()->getDataEntryInterface()->getDataEntryByName(
        key + QStringLiteral("_procedure"), serial);
    if (!entry) {
        ADD_FAILURE() << "no entry " << key.toStdString();
        return {};
    }
    const auto elements = entry->getQueryInterface()->getDataElements(
        Bramlet::AppData::AllElements,
        Bramlet::AppData::Interfaces::DataEntryQueryInterface::PassThroughFilter());
    // last() must not be called on an empty list.
    if (elements.isEmpty())
        return {};
    const auto data = elements.last()->getQueryInterface()->getParsedData();
    // Missing parsed data, or data that does not convert to a vector of doubles, also comes back
    // as an empty vector.
    return data ? data->value<QVector<double>>() : QVector<double>();
}

} // namespace PellwickSimpleModeTests
