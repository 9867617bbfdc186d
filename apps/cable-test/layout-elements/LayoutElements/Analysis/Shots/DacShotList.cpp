/*
 * Fills a check list with the shots and keeps it in step with two configuration attributes and the
 * shots' data elements. A change of the cable core name rebuilds the rows. A new current row is
 * written to the selected-shot attribute, whose notification comes back through
 * selectedShotWrapper and is either recognised as the list's own or applied to the rows. Ticking a
 * row sets the activation of the data element, and shotUpdated carries activation changes back
 * into the check boxes.
 */
#include "DacShotList.h"

#include "ShotViews.h"
#include "ui_DacShotList.h"

#include <Analysis/utils/EntryComparison.h>
#include <DacUtils/DacTables.h>

#include <CommonDRELM/Entries/Calibration/CalibrationPropertyNames.h>
#include <CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/FrameworkVisitor.h>
#include <Utilities/NotificationWrapper.h>
#include <Utilities/ScopedSignalBlocker.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>

#include <algorithm>
#include <cstdlib>

namespace LayoutElements::Analysis {

namespace {

// Constructed during static initialisation, which is when the element becomes known under its
// name.
const Shared::Layout::LayoutElementSelfRegistration<DacShotList>
    ShotListRegistration({QString::fromLatin1(ShotViews::DacShotList)});

// The translation context for texts made in free functions, which have no tr() of the class.
const char ShotListContext[] = "LayoutElements::Analysis::DacShotList";

QString ShotListAttenuationText(const int gain)
{
    const QList<int> &levels = DacUtils::AttenuatorLevels();
    // A gain outside the table takes the nearest end: with 4 levels, 9 reads index 3 and -1 reads
    // index 0. The sign is written separately, hence the absolute value below; a level of 0 shows
    // as "+0 dB".
    const int value = levels.at(std::clamp(gain, 0, levels.size() - 1));
    return QStringLiteral("%1%2 dB")
        .arg(value < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        .arg(std::abs(value));
}

// The summary of the shot's last PD calibration; empty without one.
QString ShotListCalibrationToolTip(const CommonDRELM::Entries::Test::ShotV1 &shot)
{
    using CommonDRELM::Entries::Calibration::DacPdCalibrationV1;
    const auto calibrations = shot.pdCalibrations();
    if (calibrations.isEmpty())
        return QString();
    const DacPdCalibrationV1 &calibration = calibrations.last();
    // A calibration whose properties all equal those of a default-constructed one counts as no
    // calibration, so no tooltip full of default values appears.
    if (!calibration.isValid() ||
        ::Analysis::utils::HaveEqualProperties(calibration, DacPdCalibrationV1()))
        return QString();
    const auto number = [&calibration](const auto &key) {
        return QString::number(calibration.value(key));
    };
    namespace PdCalibrationNames = CommonDRELM::Entries::Calibration::CalibrationPropertyNames::Pd;
    // All values go into a single arg() call, which replaces the places in one pass. Chained calls
    // could mistake a percent sign followed by a digit in an inserted text for a further place.
    return QCoreApplication::translate(
               ShotListContext,
               "PD calibration parameter:\r\nAttenuation: %1 (hardware correction factor: "
               "%2)\r\nCalibration input: %3\r\nCalibration factor: %4\r\nCalibration "
               "staturation: %5 %\r\nAbsolute maximum value: %6")
        .arg(ShotListAttenuationText(calibration.variant(PdCalibrationNames::Gain).toInt()),
             number(PdCalibrationNames::PdHardwareCorrection), calibration.signalInputLevel(),
             number(PdCalibrationNames::PdCalibration), number(PdCalibrationNames::Saturation),
             number(PdCalibrationNames::AbsoluteMaximumValue));
}

QString ShotUuidOf(const QListWidgetItem *item)
{
    // A null item gives an empty uuid, which the callers treat as no shot.
    return item ? item->data(ShotViews::ShotUuidRole).toString() : QString();
}

} // namespace

DacShotList::DacShotList(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                         const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , ::Analysis::DacAnalysisContextVisitor(context, orientation.entryIdentification)
    , ui(std::make_unique<Ui::DacShotList>())
{
    // The wrappers are released with deleteLater, so one may be let go while it is still
    // delivering a notification. They are not switched on here; initializeUi does that once the
    // handlers are connected.
    const auto wrapper = [this](const char *attribute) {
        return std::shared_ptr<Utilities::NotificationWrapper>(
            new Utilities::NotificationWrapper(getAnalysisGuiContextVisitor().getAttributePath(
                                                   Shared::GuiContexts::Modules, attribute),
                                               true, false),
            [](Utilities::NotificationWrapper *created) { created->deleteLater(); });
    };
    cableCoreNameWrapper = wrapper(ShotViews::CableCoreNameAttribute);
    selectedShotWrapper = wrapper(ShotViews::SelectedShotAttribute);
    ui->setupUi(this);
}

// The ui object is released before the base class deletes the child widgets. Signals or events of
// the list arriving in between would reach handlers that read ui->listShots, so both ways are
// closed here.
DacShotList::~DacShotList()
{
    // The list must not report its last current item into a half-destroyed element.
    ui->listShots->removeEventFilter(this);
    ui->listShots->blockSignals(true);
}

void DacShotList::initializeUi()
{
    const auto analysis = getAnalysisContext();
    // Without an analysis context the list stays empty.
    if (!analysis)
        return;
    connect(analysis.get(), &::Analysis::DacAnalysisContext::shotUpdated, this,
            &DacShotList::onShotUpdated);
    connect(analysis.get(), &::Analysis::DacAnalysisContext::shotAdded, this,
            &DacShotList::onShotAdded);
    connect(
        ui->listShots, &QListWidget::currentItemChanged, this,
        [this](QListWidgetItem *current, QListWidgetItem *) { onShotSelectionChanged(current); });
    // Activation follows itemClicked and not itemChanged, so check states set by code in
    // addShotItem and onShotUpdated are not written back to the data elements. In return the space
    // key, which causes no click, has to be handled in eventFilter.
    connect(ui->listShots, &QListWidget::itemClicked, this, &DacShotList::onShotActivationChanged);
    ui->listShots->installEventFilter(this);
    // The wrappers go with deferred deletion and may still deliver after the element went.
    const QPointer<DacShotList> element(this);
    cableCoreNameWrapper->connectUpdateHandler([element] {
        if (element)
            element->updateShotList();
    });
    selectedShotWrapper->connectUpdateHandler<QString>([element](const QString &shotUuid) {
        if (element)
            element->onSelectedShotNotified(shotUuid);
    });
    // Switched on after both handlers are connected, so that no notification is lost. Nothing in
    // this method fills the list directly: updateShotList runs from the core name handler and from
    // onShotAdded.
    cableCoreNameWrapper->setActive(true);
    selectedShotWrapper->setActive(true);
    selectShot(getSelectedShotUuid());
}

// Rebuilds all rows from the test data; an empty core name lists the shots of all cores.
void DacShotList::updateShotList()
{
    const auto analysis = getAnalysisContext();
    if (!analysis)
        return;
    ui->listShots->clear();
    const QString coreName = getCurrentCableCoreName();
    const ::Analysis::DacTestDataInformation data = analysis->getTestDataInformation();
    for (const QString &shotUuid : data.getShotUuids()) {
        if (!coreName.isEmpty() && data.getShot(shotUuid).coreName() != coreName)
            continue;
        addShotItem(shotUuid);
    }
}

void DacShotList::addShotItem(const QString &shotUuid)
{
    const auto analysis = getAnalysisContext();
    if (!analysis)
        return;
    const Utilities::Conversion::NamedConverter converter(
        getContext(), QStringLiteral("DrelmHighVoltageConversion"),
        [] { return QCoreApplication::instance()->property("current_language").toLocale(); },
        qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>());
    const ::Analysis::DacTestDataInformation data = analysis->getTestDataInformation();
    const CommonDRELM::Entries::Test::ShotV1 shot = data.getShot(shotUuid);
    const double targetVoltage = shot.targetVoltage();
    const QString coreName = shot.coreName();
    const QString toolTip = ShotListCalibrationToolTip(shot);
    // The position counts in the whole test and not in the filtered list, so a shot keeps its
    // number when a core is selected. If the first and third shots lie on the chosen core, they
    // are shown as #1 and #3.
    const int position = data.getShotUuids().indexOf(shotUuid);

    auto *item = new QListWidgetItem(
        QCoreApplication::translate(ShotListContext, "#%1 ").arg(position + 1) + coreName +
        QStringLiteral(": ") + converter.convertValue(targetVoltage));
    // The check state is set before the item joins the list, so the widget does not signal a
    // change for it.
    item->setCheckState(isShotActive(shotUuid) ? Qt::Checked : Qt::Unchecked);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setData(ShotViews::ShotUuidRole, shotUuid);
    if (!toolTip.isEmpty())
        item->setToolTip(toolTip);
    ui->listShots->addItem(item);
}

// Sets the selection flags and leaves the current item alone. currentItemChanged is therefore not
// raised, and a selection that came from the attribute is not written to it again. A uuid that no
// row has clears the selection.
void DacShotList::selectShot(const QString &shotUuid)
{
    selectedShotUuid = shotUuid;
    for (QListWidgetItem *item : ui->listShots->findItems(QStringLiteral("*"), Qt::MatchWildcard))
        item->setSelected(ShotUuidOf(item) == selectedShotUuid);
}

void DacShotList::onSelectedShotNotified(const QString &shotUuid)
{
    // Applying the list's own write would reduce a selection of several rows to its current row.
    if (!ownSelectionWrites.isEmpty() && ownSelectionWrites.first() == shotUuid) {
        // Writes are matched oldest first. With A and B pending, a notification of A removes A and
        // leaves the rows as they are; a notification of C from elsewhere does not match and goes
        // to selectShot.
        ownSelectionWrites.removeFirst();
        selectedShotUuid = shotUuid;
        return;
    }
    selectShot(shotUuid);
}

bool DacShotList::isShotActive(const QString &shotUuid) const
{
    const auto analysis = getAnalysisContext();
    const auto element =
        analysis ? analysis->getTestDataInformation().getShotElement(shotUuid) : nullptr;
    // A missing context or a missing element counts as inactive, so such a shot is shown unticked.
    return element && element->getQueryInterface()->isActive();
}

void DacShotList::onShotSelectionChanged(QListWidgetItem *item)
{
    const auto appConfig = Utilities::FrameworkVisitor().getAppConfig();
    if (!appConfig)
        return;
    // When the list loses its current row the item is null, and an empty uuid is written as the
    // selection.
    const QString shotUuid = ShotUuidOf(item);
    // Noted before the write: its notification may arrive while the write is awaited.
    ownSelectionWrites << shotUuid;
    // A failed write takes its note back, as a stale entry at the front would keep later own
    // writes from being recognised. The last occurrence is removed because the same uuid may still
    // be pending from an earlier write.
    if (appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            getAnalysisGuiContextVisitor().getAttributePath(Shared::GuiContexts::Modules,
                                                            ShotViews::SelectedShotAttribute),
            shotUuid,
            Bramlet::Notification::AnyUpdatePoint) != Bramlet::Notification::UpdateSucceeded)
        ownSelectionWrites.removeAt(ownSelectionWrites.lastIndexOf(shotUuid));
}

void DacShotList::onShotActivationChanged(QListWidgetItem *item)
{
    const auto analysis = getAnalysisContext();
    const auto element =
        analysis ? analysis->getTestDataInformation().getShotElement(ShotUuidOf(item)) : nullptr;
    if (!element)
        return;
    const bool wanted = item->checkState() != Qt::Unchecked;
    // A click on the text of a row also arrives here without changing its check box, so the flag
    // is written only when it differs.
    if (element->getQueryInterface()->isActive() != wanted)
        element->getManipulationInterface()->setActive(wanted,
                                                       Bramlet::Notification::AnyUpdatePoint);
}

void DacShotList::onShotUpdated(QString shotUuid)
{
    const auto analysis = getAnalysisContext();
    if (!analysis || !analysis->getTestDataInformation().hasShot(shotUuid))
        return;
    const Utilities::ScopedSignalBlocker blocker(ui->listShots);
    const Qt::CheckState state = isShotActive(shotUuid) ? Qt::Checked : Qt::Unchecked;
    // A shot hidden by the core filter has no row, and the loop then changes nothing.
    for (int row = 0; row < ui->listShots->count(); ++row) {
        QListWidgetItem *item = ui->listShots->item(row);
        if (ShotUuidOf(item) == shotUuid && item->checkState() != state)
            item->setCheckState(state);
    }
}

void DacShotList::onShotAdded(QString)
{
    // The whole list is rebuilt instead of adding one row, which applies the core filter and takes
    // the numbers from the current shot order.
    updateShotList();
}

bool DacShotList::eventFilter(QObject *watched, QEvent *event)
{
    // The order of the tests matters: the cast to QKeyEvent is valid only after the event type is
    // known to be a key press.
    if (watched != ui->listShots || event->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent *>(event)->key() != Qt::Key_Space)
        return false;
    for (QListWidgetItem *item : ui->listShots->selectedItems()) {
        // Each selected row is inverted by itself, so a mixed selection swaps its ticked and
        // unticked rows. The activation is passed on by hand because no itemClicked follows.
        item->setCheckState(item->checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
        onShotActivationChanged(item);
    }
    // Consuming the key keeps the list's own space handling from toggling the current row a second
    // time.
    return true;
}

void DacShotList::retranslateUi()
{
    ui->retranslateUi(this);
}

} // namespace LayoutElements::Analysis
