// The procedure container, the catalogue look-ups and the cable phases of the simple mode.
#include "DacSimpleMeasurementMode.h"

#include "DacSimpleMeasurementMode_p.h"

#include "CloseDuringTest.h"
#include "Manual/ManualMeasurement.h"

#include <Catalog/CatalogAttributes.h>
#include <Catalog/CatalogTypes.h>
#include <Widgets/DeviceElementFrame.h>
#include <Widgets/StatusBit.h>

#include <DacUtils/DeletedLater.h>

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Entries/Cable/CableCoreV1.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/ParsedElementValue.h>

#include <Shared/Logging/Log.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/DataEntryMonitor.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace CableNames = CommonDRELM::Entries::Cable::CablePropertyNames;

namespace LayoutElements::Measurement {

namespace {

// The parsed value of the element with the uuid in the catalogue entry of the type; null, with
// the warning followed by the uuid, when there is none.
template<typename Entry>
std::shared_ptr<const Entry> SimpleModeCatalogElement(const QString &uuid, const char *warning)
{
    // The element is looked up afresh on each call and nothing is cached, so two calls in a row
    // can differ if the catalogue changes in between. The null result is passed on, and each
    // caller has to check it.
    Utilities::DataEntryMonitor monitor(QString{});
    monitor.initializeEntryMonitor(Entry::Category(), CommonDRELM::StorageEntryName, {});
    const auto element = CommonDRELM::ParsedElementValue<Entry>(monitor.getElement(uuid));
    if (!element)
        MODULE_LOG().warning() << warning << uuid;
    return element;
}

// The default window flags with the close button and system menu removed.
void SimpleModeWithoutCloseButton(QMessageBox &box)
{
    // XOR flips bits rather than clearing them. The two button hints go away because a message box
    // has them set by default, and the customize hint comes on because it is not. A second call on
    // the same box would bring the buttons back.
    box.setWindowFlags(box.windowFlags() ^ Qt::CustomizeWindowHint ^ Qt::WindowCloseButtonHint ^
                       Qt::WindowSystemMenuHint);
}

// A safety box that waits for high voltage off is left only through its OK: Escape and the
// window's close are refused.
class SimpleModeOkOnlyFilter : public QObject
{
public:
    // The box is the parent of the filter, so callers create it with a bare new and the box
    // deletes it.
    SimpleModeOkOnlyFilter(QMessageBox &box, QPushButton &ok) : QObject(&box)
    {
        box.installEventFilter(this);
        connect(&ok, &QPushButton::clicked, this, [this] { m_okClicked = true; });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Until OK has been clicked the close is refused. Ignoring the event tells Qt that the
        // window stays open, and returning true keeps the box's own close handling from running.
        if (event->type() == QEvent::Close && !m_okClicked) {
            event->ignore();
            return true;
        }
        // A message box with a single button treats Escape as a click on that button, so without
        // this Escape would count as OK.
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_okClicked = false;
};

} // namespace

DacSimpleMeasurementMode::ProcedureContainer::ProcedureContainer() = default;

DacSimpleMeasurementMode::ProcedureContainer::~ProcedureContainer() = default;

void DacSimpleMeasurementMode::ProcedureContainer::createEntries(const QString &identification)
{
    // The three keys must match those in publishSplits(), which looks the entries up by key and
    // passes over a missing one without a message.
    for (const QString &key :
         {QStringLiteral("total"), QStringLiteral("finished"), QStringLiteral("current")})
        entries.insert(key, CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
                                QStringLiteral("%1_procedure").arg(key), Bramlet::AppData::Float,
                                QStringLiteral("vector"), identification, QString(),
                                Bramlet::AppData::Volatile, 1));
}

// Splits the levels around a zero-based index. With levels 0.5, 1.0 and 1.5, index 1 gives
// finished = [1, 0.5], current = [2, 1.0] and upcoming = [3, 1.5].
bool DacSimpleMeasurementMode::ProcedureContainer::setStepIndex(const int &index)
{
    const int count = levels.size();
    // An index equal to the count is valid and means that every step is finished: current and
    // upcoming are then empty. endTest() and endOfProcedure() use this. An empty procedure refuses
    // every index, 0 included.
    if (count == 0 || index < 0 || index > count) {
        MODULE_LOG().debug() << "ProcedureContainer::setStepIndex() provided step index=" << index
                             << " is not available inside the procedure with a size of=" << count;
        return false;
    }
    QVector<double> upcoming;
    QVector<double> finished;
    QVector<double> current;
    for (int i = 0; i < count; ++i) {
        QVector<double> &target = i < index ? finished : (i == index ? current : upcoming);
        // Each step takes two neighbouring values in the flat vector, its number counted from 1
        // and then its level, so a vector's length is twice its number of steps.
        target << double(i + 1) << levels.at(i);
    }
    publish(upcoming, finished, current);
    return true;
}

// The result is always true; it does not tell whether an entry was there to be written.
bool DacSimpleMeasurementMode::ProcedureContainer::publish(const QVector<double> &upcoming,
                                                           const QVector<double> &finished,
                                                           const QVector<double> &current)
{
    publishSplits(upcoming, finished, current, Bramlet::Notification::AnyCreatePoint);
    return true;
}

// Overwrites the three published vectors with empty ones. The levels stay, so a later
// setStepIndex() can publish the procedure again.
void DacSimpleMeasurementMode::ProcedureContainer::clear()
{
    publishSplits({}, {}, {}, Bramlet::Notification::PostCreate);
}

void DacSimpleMeasurementMode::ProcedureContainer::publishSplits(
    const QVector<double> &upcoming, const QVector<double> &finished,
    const QVector<double> &current, const Bramlet::Notification::CreatePoint &point)
{
    // Two splits of the same millisecond would leave the single element of each entry to chance:
    // every split gets a later time stamp than the one before.
    const quint64 now = std::max(CommonDRELM::GetCurrentDateTimeMSecs(), lastStamp + 1);
    // If the clock reads 1000 and the last stamp was 1000, this split gets 1001. The same rule
    // keeps the stamps rising when the system clock is set back.
    lastStamp = now;
    // The entry "total" receives only the steps still to come, not the whole procedure; a reader
    // needs all three entries to put the full list together.
    const QList<QPair<QString, QVector<double>>> splits{{QStringLiteral("total"), upcoming},
                                                        {QStringLiteral("finished"), finished},
                                                        {QStringLiteral("current"), current}};
    // All three vectors share one time stamp, which marks them as parts of the same split. Before
    // createEntries() has run there is nothing to write to and only the stamp moves on.
    for (const auto &split : splits) {
        if (const auto entry = entries.value(split.first))
            entry->getManipulationInterface()->appendDataElement(
                now, Bramlet::AppData::parsed, QVariant::fromValue(split.second), point);
    }
}

// Takes the uuid from the current-cable attribute at the time of the call, so a new selection
// takes effect without any reload. Null when the uuid matches no cable.
CommonDRELM::Entries::Cable::CableV1ConstPtr DacSimpleMeasurementMode::getCable() const
{
    return SimpleModeCatalogElement<CommonDRELM::Entries::Cable::CableV1>(
        Widgets::Frame::ReadText(Catalog::CatalogTypePath(getContext(), Catalog::Cable::cTypeKey,
                                                          Catalog::Attributes::cCurrent)),
        "DacSimpleMeasurementMode::getCable() called with invalid cable uuid=");
}

CommonDRELM::Entries::Procedure::ProcedureV1ConstPtr DacSimpleMeasurementMode::getProcedure() const
{
    return SimpleModeCatalogElement<CommonDRELM::Entries::Procedure::ProcedureV1>(
        Widgets::Frame::ReadText(Catalog::CatalogTypePath(
            getContext(), Catalog::Procedure::cTypeKey, Catalog::Attributes::cCurrent)),
        "DacSimpleMeasurementMode::getProcedure() called with invalid procedure uuid=");
}

// A missing repository, entry or shot all end in a default-constructed shot, so the caller gets no
// separate sign that the look-up failed.
CommonDRELM::Entries::Test::ShotV1 DacSimpleMeasurementMode::LoadShot(const QString &entryUuid,
                                                                      const QString &shotUuid)
{
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    const auto entry =
        appData ? appData->getDataEntryInterface()->getDataEntryByUuid(entryUuid) : nullptr;
    const auto shot = entry ? CommonDRELM::ParsedElementValue<CommonDRELM::Entries::Test::ShotV1>(
                                  entry->getQueryInterface()->getDataElementByUuid(shotUuid))
                            : nullptr;
    return shot ? *shot : CommonDRELM::Entries::Test::ShotV1();
}

// Searches only the entry that the device's catalog/shot/entry attribute names at this moment.
CommonDRELM::Entries::Test::ShotV1 DacSimpleMeasurementMode::getShot(const QString &shotUuid) const
{
    return LoadShot(
        Widgets::Frame::ReadText(deviceAttribute(
            {QStringLiteral("catalog"), QStringLiteral("shot"), QStringLiteral("entry")})),
        shotUuid);
}

void DacSimpleMeasurementMode::loadProcedure()
{
    // With no cable, or a U0 that is not a number, the divisor stays 1.0 and the steps keep their
    // values.
    double u0 = 1.0;
    if (const auto cable = getCable()) {
        bool ok = false;
        const double value = cable->variant(CableNames::U0).toDouble(&ok);
        if (ok)
            u0 = value;
    }
    QVector<double> steps;
    // Type 0 matches neither branch below. Without a procedure the levels therefore stay empty,
    // and setStepIndex() returns false for every index.
    CommonDRELM::DAC::DacProcedureType type = CommonDRELM::DAC::DacProcedureType(0);
    if (const auto procedure = getProcedure()) {
        steps = procedure->steps();
        type = CommonDRELM::DAC::utils::ConvertStringToDacProcedureType(procedure->type());
    }
    auto container = std::make_shared<ProcedureContainer>();
    container->createEntries(getDeviceIdentification());
    // Steps of this type are divided by U0 to become levels: a step of 20 with a U0 of 10 gives
    // 2.0. A U0 of zero leaves the step undivided. Steps of type 2 are taken over unchanged.
    if (type == CommonDRELM::DAC::DacProcedureType(1)) {
        for (const double step : steps)
            container->levels << (u0 != 0.0 ? step / u0 : step);
    } else if (type == CommonDRELM::DAC::DacProcedureType(2)) {
        container->levels = steps;
    }
    // The old container is replaced as a whole, so no step position carries over; setStepIndex()
    // has to be called to publish one.
    procedureContainer = container;
}

// Without a cable the answer is false, so callers go on as for a single-core cable.
bool DacSimpleMeasurementMode::isMultiCableCore() const
{
    const auto cable = getCable();
    if (!cable) {
        MODULE_LOG().warning() << "DacSimpleMeasurementMode::isMultiCableCore() called with "
                                  "invalid cable";
        return false;
    }
    return cable->isMultiCoreCable();
}

void DacSimpleMeasurementMode::initializeCablePhases()
{
    // Starting from an empty map drops all selected and finished marks. For a single-core cable
    // the map stays empty.
    cablePhases.clear();
    cableCoreLabel->hide();
    if (!isMultiCableCore())
        return;
    const QStringList keys{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")};
    for (const QString &key : keys)
        cablePhases.insert(key, CablePhase{key, false, false});
    const auto cable = getCable();
    const auto cores =
        cable ? cable->value(CableNames::Cores) : QList<CommonDRELM::Entries::Cable::CableCoreV1>();
    // Names go to phases by position, up to the shorter of the two lists. A cable with two cores
    // names L1 and L2, and L3 keeps its key as its name.
    for (int i = 0; i < std::min(int(cores.size()), int(keys.size())); ++i)
        cablePhases[keys.at(i)].coreName = cores.at(i).value(CableNames::Name);
}

bool DacSimpleMeasurementMode::selectCablePhase()
{
    phaseSelectionPending = false;
    // A single-core cable needs no question: L1 is written and the call succeeds without a dialog.
    if (!isMultiCableCore()) {
        write(deviceAttribute({QStringLiteral("cable_core_name")}), QStringLiteral("L1"));
        return true;
    }
    const ScopedAtomicIntLocker locker(&dialogOpen, this);
    Manual::PageBox box(
        makeBox(QMessageBox::Question, tr("Select the cable phase"),
                tr("Please select the cable phase which is connected with the DAC device!")));
    SimpleModeWithoutCloseButton(*box);
    const QMap<QString, CablePhase> phases = cablePhases;
    for (auto phase = phases.cbegin(); phase != phases.cend(); ++phase) {
        QPushButton *button = addBoxButton(*box, phase->coreName, QMessageBox::AcceptRole);
        button->setObjectName(phase.key());
        QIcon icon;
        const QString picture = phase->finished
                                    ? QStringLiteral(":/Pellwick/Resources/phase_finished.png")
                                    : QStringLiteral(":/Pellwick/Resources/phase_unfinished.png");
        // The picture is set for every mode because Qt would otherwise draw a greyed version of it
        // on the disabled buttons of finished phases.
        for (const QIcon::Mode mode :
             {QIcon::Normal, QIcon::Active, QIcon::Disabled, QIcon::Selected})
            icon.addFile(picture, QSize(), mode);
        button->setIcon(icon);
        button->setIconSize(QSize(24, 24));
        button->setEnabled(!phase->finished);
        // The click handler runs after the loop has ended, so it captures its own copy of the key
        // rather than the iterator.
        const QString key = phase.key();
        connect(button, &QPushButton::clicked, this, [this, key] { selectPhase(key); });
    }
    return box.exec();
}

// Marks the phase as selected but leaves the marks of the others alone. endOfProcedure() takes the
// first selected phase in key order, so the old mark must be cleared before the next phase ends;
// showPhaseFinishedDialog() does that.
void DacSimpleMeasurementMode::selectPhase(const QString &key)
{
    write(deviceAttribute({QStringLiteral("cable_core_name")}), key);
    CablePhase phase = cablePhases.value(key);
    phase.selected = true;
    cablePhases.insert(key, phase);
}

void DacSimpleMeasurementMode::endOfProcedure()
{
    if (isMultiCableCore()) {
        QString finishedPhase;
        for (auto phase = cablePhases.begin(); phase != cablePhases.end(); ++phase) {
            if (phase->selected) {
                phase->finished = true;
                finishedPhase = phase.key();
                break;
            }
        }
        // The first unfinished phase in key order is proposed: after L1 and L3 this is L2. If none
        // is left, the code falls through to the normal end of the test.
        QString nextPhase;
        for (auto phase = cablePhases.cbegin(); phase != cablePhases.cend(); ++phase) {
            if (!phase->finished) {
                nextPhase = phase.key();
                break;
            }
        }
        if (!nextPhase.isEmpty()) {
            if (procedureContainer)
                procedureContainer->setStepIndex(procedureContainer->levels.size());
            const QString goOn = tr("Go on with next phase");
            const QString finished = tr("Finished");
            // The answer is kept outside the block because the box is gone, and its hold on
            // dialogOpen released, before showPhaseFinishedDialog() opens the next one.
            bool goOnClicked = false;
            {
                const ScopedAtomicIntLocker locker(&dialogOpen, this);
                Manual::PageBox box(
                    makeBox(QMessageBox::Information, tr("Measurement finished"),
                            tr("Measurement on cable phase %1 is finished.").arg(finishedPhase)));
                box->setInformativeText(tr("To measure another phase, click the button "
                                           "'%1'.\nIf you want to finish the test, click the "
                                           "button '%2'.")
                                            .arg(goOn, finished));
                QPushButton *goOnButton = addBoxButton(*box, goOn, QMessageBox::YesRole);
                addBoxButton(*box, finished, QMessageBox::NoRole);
                box->setDefaultButton(goOnButton);
                if (!box.exec())
                    return;
                goOnClicked = box->clickedButton() == goOnButton;
            }
            if (goOnClicked) {
                // The flag stays set until selectCablePhase() runs. The write below only presets
                // the core name; the phase counts as selected once selectPhase() is called for it.
                phaseSelectionPending = true;
                write(deviceAttribute({QStringLiteral("cable_core_name")}), nextPhase);
                showPhaseFinishedDialog(finishedPhase);
            } else {
                phaseSelectionPending = false;
                emitFinishTest();
            }
            return;
        }
    }
    // The order matters: endTest() makes no high voltage request of its own and relies on this
    // signal having done so.
    emitFinishTest();
    endTest();
}

void DacSimpleMeasurementMode::endTest()
{
    if (procedureContainer)
        procedureContainer->setStepIndex(procedureContainer->levels.size());
    // Finish Test, just emitted, has asked for high voltage off; once is enough.
    const ScopedAtomicIntLocker locker(&dialogOpen, this);
    Manual::PageBox box(
        makeBox(QMessageBox::Information, tr("Information"),
                tr("The DAC test is finished. You can switch off the high voltage now!")));
    QPushButton *ok = addBoxButton(*box, tr("OK"), QMessageBox::AcceptRole);
    new SimpleModeOkOnlyFilter(*box, *ok);
    QMetaObject::Connection bitConnection;
    // OK disappears while high voltage is on and returns when it goes off. The box is the context
    // object, so the connection cannot outlive it.
    if (const auto bit = statusBits.value(QStringLiteral("hv_on")))
        bitConnection = connect(bit, &Widgets::StatusBit::currentStatusChanged, box.get(),
                                [ok](bool on) { ok->setVisible(!on); });
    if (!box.exec())
        return;
    disconnect(bitConnection);
}

void DacSimpleMeasurementMode::showPhaseFinishedDialog(const QString &finishedPhase)
{
    const QString connectHint = tr("Connect the next phase to the DAC device.\nThen continue the "
                                   "test by pressing the 'Go on with test' button!");
    {
        const ScopedAtomicIntLocker locker(&dialogOpen, this);
        Manual::PageBox box(makeBox(
            QMessageBox::Warning, tr("Measurement on phase %1 finished").arg(finishedPhase),
            tr("Please switch high voltage off and use the grounding stick for grounding the "
               "cable before connecting to the next phase!")));
        box->setInformativeText(QString());
        SimpleModeWithoutCloseButton(*box);
        box->setProperty("subStyle", QStringLiteral("safety_warning"));
        QPushButton *ok = addBoxButton(*box, tr("OK"), QMessageBox::AcceptRole);
        new SimpleModeOkOnlyFilter(*box, *ok);
        // The status bit reports only changes, so the state at opening has to be applied by hand.
        ok->setVisible(!isHighVoltageOn());
        QMessageBox *shown = box.get();
        QMetaObject::Connection bitConnection;
        // The hint to connect the next phase is shown only while high voltage is off, and is taken
        // away again if it comes back on.
        if (const auto bit = statusBits.value(QStringLiteral("hv_on")))
            bitConnection = connect(bit, &Widgets::StatusBit::currentStatusChanged, shown,
                                    [shown, ok, connectHint](bool on) {
                                        shown->setInformativeText(on ? QString() : connectHint);
                                        ok->setVisible(!on);
                                    });
        const auto reply = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
            connectionAttribute(QStringLiteral("custom_dac_command")), true, false);
        // The reply handler may still be called after the box has been destroyed; the guarded
        // pointer is null by then and the answer is dropped.
        const QPointer<QMessageBox> guard(shown);
        reply->connectUpdateHandler<QString>(
            std::function<void(const QString &)>([guard](const QString &text) {
                // Text that is not a JSON object parses to an empty one, whose type does not
                // match, so it is ignored. An answer of type switch_hv_off with any status but
                // "success" changes the text to ask for the button on the safety box.
                const QJsonObject answer = QJsonDocument::fromJson(text.toUtf8()).object();
                if (guard &&
                    answer.value(QStringLiteral("type")).toString() ==
                        QLatin1String("switch_hv_off") &&
                    answer.value(QStringLiteral("status")).toString() != QLatin1String("success"))
                    guard->setText(SimpleModeText("Please use the HV button on the safety box for "
                                                  "switching off the high voltage!"));
            }));
        // Listening starts before the request goes out, so that a quick answer is not missed.
        reply->setActive(true);
        requestHighVoltageOff();
        if (!box.exec())
            return;
        disconnect(bitConnection);
    }
    // Puts the test into pause as if the user had pressed the button. setChecked() does not emit
    // clicked(), so the signal is emitted by hand for the handlers attached to it.
    ui->btnPauseTest->setEnabled(true);
    ui->btnPauseTest->setChecked(true);
    Q_EMIT ui->btnPauseTest->clicked(true);
    ui->lblTimeToNextShot->setText(tr("Press 'Go on with test' to continue"));
    // The check keeps operator[] from inserting a new phase when the name is unknown or empty.
    if (cablePhases.contains(finishedPhase))
        cablePhases[finishedPhase].selected = false;
}

} // namespace LayoutElements::Measurement
