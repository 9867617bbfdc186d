// The reflection view's controls: windows made noise or signal, the peak tolerance and dead
// time, the diagram pages, the noise events shown and the double-side synchronisation.
#include "DacReflectionDiagram.h"

#include "DacReflectionDiagram_p.h"

#include "ReflectionAttributes.h"

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisDoubleSideDataSourceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DoubleSideDataSourcePropertyNames.h>

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>
#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <Shared/Logging/Log.h>

#include <Utilities/BindingWrapper.h>
#include <Utilities/DataEntryMonitor.h>
#include <Utilities/ScopedSignalBlocker.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>

namespace LayoutElements::Analysis {

namespace {

namespace Space = CommonDRELM::Entries::Results::Space2D;
namespace ReflectionDoubleSideNames = Space::DoubleSideDataSourcePropertyNames;

// The returned string goes into the Type property of the double side source. Only the two-side
// mode counts as the far end: TwoSideMeasurementMode gives "double_side_far_mode", while the DAC,
// external C and VLF modes give "double_side_near_mode". A mode that is not listed falls through
// to the default string, so a new mode needs its own case here.
QString ReflectionDoubleSideType(const int mode)
{
    switch (mode) {
    case CommonDRELM::DAC::DacMeasurementMode:
    case CommonDRELM::DAC::DacExtCMeasurementMode:
    case CommonDRELM::DAC::VlfMeasurementMode:
        return QStringLiteral("double_side_near_mode");
    case CommonDRELM::DAC::TwoSideMeasurementMode:
        return QStringLiteral("double_side_far_mode");
    default:
        return QStringLiteral("double_side_unkown_mode");
    }
}

} // namespace

// Shared by the remove and restore buttons, which differ only in the list they pass and the flag
// they set. Items are never deleted here: a window changes its flag, and distributeWindowItems()
// then acts on the flags.
void DacReflectionDiagram::setSelectedWindowsActive(QListWidget *list, const char *logText,
                                                    const bool active)
{
    // selectedItems() returns its own list of pointers, so the loop does not depend on the
    // selection staying the same.
    const QList<QListWidgetItem *> selected = list->selectedItems();
    for (QListWidgetItem *item : selected) {
        MODULE_LOG().debug() << logText << qint64(quintptr(item));
        // The flag is kept twice, on the list item and in the window record found by the item's
        // pointer. Both have to change together or the list and the diagrams would disagree.
        item->setData(ReflectionActiveRole, active);
        windows.find(item).active = active;
    }
    // One redistribution and one refresh serve the whole selection, after the last flag is set.
    // With nothing selected, neither runs.
    if (!selected.isEmpty()) {
        distributeWindowItems();
        refreshMappingAndHistogram();
    }
}

void DacReflectionDiagram::on_btnRemoveReflectionWindow_clicked()
{
    // The check has to come first because the list argument itself is read through ui.
    if (ui)
        setSelectedWindowsActive(
            ui->listReflectionWindows,
            "DacReflectionDiagram::on_btnRemoveReflectionWindow_clicked() removing item=", false);
}

void DacReflectionDiagram::on_btnRestoreReflectionWindow_clicked()
{
    if (ui)
        setSelectedWindowsActive(
            ui->listDeactivatedReflectionWindows,
            "DacReflectionDiagram::on_btnRestoreReflectionWindow_clicked() restoring item=", true);
}

void DacReflectionDiagram::on_btnResetDefaults_clicked()
{
    // 20 is also the value setupUi gives the slider, so change both together. If the slider
    // already stands at 20, QSlider emits no valueChanged.
    if (ui)
        ui->slPeakTolerance->setValue(20);
}

void DacReflectionDiagram::on_btnResetReflectionDeadTimeToDefault_clicked(bool)
{
    // Writes the same key and the same zero as unticking the custom dead time box, so both ways
    // back to the default end in one state.
    if (bindings)
        bindings->setValue(QStringLiteral("tdr_reflection_dead_time_marker_value"), qulonglong(0));
}

// clicked is emitted for user action and not for setChecked(), so restoring the box from code does
// not run this slot.
void DacReflectionDiagram::on_cbCustomReflectionDeadTime_clicked(bool checked)
{
    if (!ui)
        return;
    ui->btnResetReflectionDeadTimeToDefault->setVisible(checked);
    // Ticking leaves the marker value as it is; only unticking sets it back to 0.
    if (!checked)
        bindings->setValue(QStringLiteral("tdr_reflection_dead_time_marker_value"), qulonglong(0));
    // The band in the diagram follows the checkbox through its "visible" attribute. Without an app
    // config this step is skipped.
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            ReflectionChildPath(deadTimeBandPath(), QStringLiteral("visible")), checked,
            Bramlet::Notification::AnyUpdatePoint);
}

void DacReflectionDiagram::on_cbShowNoiseEvents_stateChanged(int)
{
    // The state argument is ignored, since both states need the same full refresh.
    refreshMappingAndHistogram();
}

// Makes the three checkable buttons behave as one group. Clicking the histogram button while the
// mapping button is down releases the mapping button and shows the histogram page. Clicking the
// histogram button again arrives with checked false: it is released, the others are left alone and
// the page stays. setChecked() does not emit clicked, so the slots below are not entered again.
void DacReflectionDiagram::selectPage(const bool checked, QWidget *page, QPushButton *own)
{
    for (QPushButton *button : {ui->btnSelectLocationMapping, ui->btnSelectReflectionHistogram,
                                ui->btnSelectReflectionFft}) {
        if (button == own || !checked)
            continue;
        // The FFT button is touched only while the FFT view is enabled.
        if (button != ui->btnSelectReflectionFft || fftViewEnabled)
            button->setChecked(false);
    }
    own->setChecked(checked);
    if (checked)
        ui->swDiagramSwitch->setCurrentWidget(page);
}

void DacReflectionDiagram::on_btnSelectLocationMapping_clicked(bool checked)
{
    if (ui)
        selectPage(checked, ui->pageLocationMapping, ui->btnSelectLocationMapping);
}

void DacReflectionDiagram::on_btnSelectReflectionHistogram_clicked(bool checked)
{
    if (ui)
        selectPage(checked, ui->pageReflectionHistogram, ui->btnSelectReflectionHistogram);
}

void DacReflectionDiagram::on_btnSelectReflectionFft_clicked(bool checked)
{
    // The FFT page needs the extra flag, so with the view disabled a click changes neither page
    // nor buttons.
    if (ui && fftViewEnabled)
        selectPage(checked, ui->pageReflectionFft, ui->btnSelectReflectionFft);
}

// The source element is created once; after that a click only switches it active or inactive, and
// the length and series UUIDs written at creation are not rewritten here.
void DacReflectionDiagram::on_cbSynchronizeToDoubleSide_clicked(bool checked)
{
    if (!ui)
        return;
    QStringList uuids;
    // Slots without an entry add nothing, so the list may be shorter than the number of slots, or
    // empty.
    for (const SeriesSlot &slot : qAsConst(locationMappingSeries))
        if (slot.entry)
            uuids << slot.entry->getUuid();
    if (doubleSideSourceEntry) {
        doubleSideSourceEntry->getManipulationInterface()->setActive(
            checked, Bramlet::Notification::AnyUpdatePoint);
        return;
    }
    using Source = Space::DacAnalysisDoubleSideDataSourceV1;
    const EntryPtr entry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        Source::Category(), Bramlet::AppData::CategoryType(1),
        QStringLiteral("%1_%2").arg(Source::Category(), Source::Version()),
        CommonDRELM::StorageEntryName, QString(), Bramlet::AppData::PersistenceType(2), 0);
    // doubleSideSourceEntry is still null here, so the next click tries the creation again.
    if (!entry)
        return;
    // The monitor is attached before the element is appended below, with an empty callback.
    entryMonitor->initializeEntryMonitor(entry, Utilities::DataEntryMonitor::Callback());
    // Both values are filled through references. Only the length is stored; the velocity is not
    // used further here.
    double length = 0.0;
    double velocity = 0.0;
    getCableLengthAndVelocity(length, velocity);
    Source source;
    source.setValue(
        ReflectionDoubleSideNames::Type,
        ReflectionDoubleSideType(int(getAnalysisContext()->getTestInformation().getMeasureMode())));
    source.setValue(ReflectionDoubleSideNames::Length, length);
    source.setValue(ReflectionDoubleSideNames::Data, uuids);
    const QString uuid = entry->getManipulationInterface()->appendDataElement(
        CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
        QVariant::fromValue(source), Bramlet::Notification::PostCreate);
    // Keeping the element is what sends later clicks into the short branch above and lets length
    // updates be matched by UUID.
    doubleSideSourceEntry = entry->getQueryInterface()->getDataElementByUuid(uuid);
}

void DacReflectionDiagram::onDoubleSideLocationMappingLengthUpdate(QString uuid)
{
    // Updates that carry the UUID of another element are ignored, as are those arriving before an
    // element exists.
    if (!ui || !doubleSideSourceEntry || doubleSideSourceEntry->getUuid() != uuid)
        return;
    // setChecked() would emit toggled and stateChanged; the blocker holds them back while the box
    // merely mirrors the element's active state.
    const Utilities::ScopedSignalBlocker blocker(ui->cbSynchronizeToDoubleSide);
    ui->cbSynchronizeToDoubleSide->setChecked(
        doubleSideSourceEntry->getQueryInterface()->isActive());
}

void DacReflectionDiagram::refreshItemTexts(QListWidget *list)
{
    if (!list)
        return;
    // The wildcard matches any text, so this walks the whole list.
    for (QListWidgetItem *item : list->findItems(QStringLiteral("*"), Qt::MatchWildcard)) {
        const ReflectionDataContainer &window = windows.find(item);
        // A window without a shot UUID keeps the text it has.
        if (!window.shotUuid.isEmpty())
            item->setText(itemText(window));
    }
}

} // namespace LayoutElements::Analysis
