/*
 * Shows the values of a shot result as rows that depend on the measure mode of the current test. A
 * new test uuid loads the test, rebuilds the rows and clears the shown result; a result reported
 * by resultMonitor goes through showResult, which picks the page, stores the result and fills the
 * rows. The stored result is shared state: row texts, the inductance warning and retranslation all
 * work from it. A second monitor follows the shot entry, because the warning depends on a shot
 * that may be written after its result.
 */
#include "DacLiveTestStatisticsWidget.h"

#include "LiveViews/LiveViews.h"
#include "ui_DacLiveTestStatisticsWidget.h"

#include <LayoutElements/Analysis/Widgets/DacTestStatisticsPropertyWidget.h>
#include <LayoutElements/Measurement/DacSimpleMeasurementMode.h>
#include <Widgets/DeviceElementFrame.h>

#include <Analysis/utils/EntryComparison.h>

#include <DacUtils/DeletedLater.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Test/ResultValueNames.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/ParsedElementValue.h>
#include <DacDeviceHardwareMapping.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/DataEntryMonitor.h>
#include <Utilities/NotificationWrapper.h>

#include <QCoreApplication>
#include <QHash>
#include <QPair>

#include <algorithm>

namespace TestNames = CommonDRELM::Entries::Test::TestPropertyNames;

namespace LayoutElements::Measurement {

namespace {

// Both identifiers create the same class. The rows follow from the measure mode of the test, not
// from the identifier the element was created under.
const Shared::Layout::LayoutElementSelfRegistration<DacLiveTestStatisticsWidget>
    LiveStatisticsRegistration(
        {QString::fromLatin1(LiveViews::Identifiers::DacLiveTestStatisticsWidget),
         QString::fromLatin1(LiveViews::Identifiers::VlfLiveTestStatisticsWidget)});

const char LiveStatisticsContext[] = "LayoutElements::Measurement::DacLiveTestStatisticsWidget";

QString LiveStatisticsText(const char *text)
{
    return QCoreApplication::translate(LiveStatisticsContext, text);
}

namespace LiveStatisticsKeys = CommonDRELM::Entries::Test::ResultValues;
using LiveValueKeys = QVector<CommonDRELM::Entries::Test::ResultValueKey>;

// The order of the keys is the order of the rows on screen, since rebuildPropertyWidgets appends
// them one after the other.
const LiveValueKeys &DacLiveStatisticsNames()
{
    static const LiveValueKeys values{
        LiveStatisticsKeys::QMax,          LiveStatisticsKeys::TargetVoltage,
        LiveStatisticsKeys::Frequency,     LiveStatisticsKeys::Capacitance,
        LiveStatisticsKeys::DampingFactor, LiveStatisticsKeys::TanDeltaCable,
        LiveStatisticsKeys::QNoiseLevel};
    return values;
}

// Capacitance is not among these keys, so showInductanceWarning finds no such row and keeps the
// warning hidden in this mode.
const LiveValueKeys &VlfLiveStatisticsNames()
{
    static const LiveValueKeys values{LiveStatisticsKeys::QMax, LiveStatisticsKeys::TargetVoltage,
                                      LiveStatisticsKeys::QNoiseLevel};
    return values;
}

// Modes with an empty list get no rows. A new mode needs an entry here to show values, and each
// key it uses can have a font in LiveStatisticsFonts.
const QMap<int, LiveValueKeys> &LiveStatisticsNamesByMode()
{
    using namespace CommonDRELM::DAC;
    static const QMap<int, LiveValueKeys> values{
        {0, {}},
        {DacMeasurementMode, DacLiveStatisticsNames()},
        {DacExtCMeasurementMode, DacLiveStatisticsNames()},
        {VlfMeasurementMode, VlfLiveStatisticsNames()},
        {LeakageCurrentMeasurementMode, {}},
        {TwoSideMeasurementMode, DacLiveStatisticsNames()}};
    return values;
}

// Per value name {bold, point size}; a point size of -1 keeps the row's.
const QHash<QString, QPair<bool, int>> &LiveStatisticsFonts()
{
    static const QHash<QString, QPair<bool, int>> fonts{
        {LiveStatisticsKeys::QMax.name(), {true, 10}},
        {LiveStatisticsKeys::TargetVoltage.name(), {true, 10}},
        {LiveStatisticsKeys::Frequency.name(), {false, -1}},
        {LiveStatisticsKeys::Capacitance.name(), {false, -1}},
        {LiveStatisticsKeys::DampingFactor.name(), {false, -1}},
        {LiveStatisticsKeys::TanDeltaCable.name(), {false, -1}},
        {LiveStatisticsKeys::QNoiseLevel.name(), {false, -1}}};
    return fonts;
}

// The element's value as T: its own type, or its conversion; a default T otherwise.
template<typename T> T LiveStatisticsValue(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<T>())
        return value.value<T>();
    // QVariant::convert changes the variant in place, so it works on a copy and leaves the
    // caller's value as it was.
    QVariant converted = value;
    if (converted.isValid() && converted.convert(qMetaTypeId<T>()))
        return converted.value<T>();
    return T();
}

} // namespace

QVector<CommonDRELM::Entries::Test::ResultValueKey>
DacLiveTestStatisticsWidget::LiveStatisticsValues(const CommonDRELM::DAC::DacDeviceMode &mode)
{
    // QMap::value returns an empty vector for a mode that is not in the map, so an unknown mode
    // also ends up without rows.
    return LiveStatisticsNamesByMode().value(int(mode));
}

DacLiveTestStatisticsWidget::DacLiveTestStatisticsWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , ui(std::make_unique<Ui::DacLiveTestStatisticsWidget>())
    , resultMonitor(DacUtils::MakeDeletedLater<Utilities::DataEntryMonitor>(QString()))
    , testUuidWrapper(DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
          LiveViews::DeviceAttributePath(*this, {QStringLiteral("catalog"), QStringLiteral("test"),
                                                 QStringLiteral("current")}),
          true, false))
    , shotMonitor(DacUtils::MakeDeletedLater<Utilities::DataEntryMonitor>(QString()))
{
    ui->setupUi(this);
    // Hidden until showInductanceWarning has a text for it.
    ui->lblInductanceWarning->hide();
    // A test that is current already gets its rows when the interface is built.
    onTestUuidChanged(Widgets::Frame::ReadText(LiveViews::DeviceAttributePath(
        *this, {QStringLiteral("catalog"), QStringLiteral("test"), QStringLiteral("current")})));
    const QPointer<DacLiveTestStatisticsWidget> self(this);
    testUuidWrapper->connectUpdateHandler<QString>(
        std::function<void(const QString &)>([self](const QString &uuid) {
            if (self)
                self->onTestUuidChanged(uuid);
        }));
    // If the wrapper reports the uuid that was just read above, onTestUuidChanged sees it equal to
    // testUuid and returns, so the rows are not built twice for it.
    testUuidWrapper->setActive(true);
}

DacLiveTestStatisticsWidget::~DacLiveTestStatisticsWidget() = default;

void DacLiveTestStatisticsWidget::initializeUi()
{
    // The constructor builds rows only if a test was current. This call brings the rows in line
    // with measureMode in either case, replacing those already there.
    rebuildPropertyWidgets();
    // Added and updated elements share one slot, so a later change to a result puts that result on
    // display again. The connections come before initializeEntryMonitor so that elements reported
    // during that call reach the slot.
    connect(resultMonitor.get(), &Utilities::DataEntryMonitor::elementAdded, this,
            &DacLiveTestStatisticsWidget::onNewDacResult);
    connect(resultMonitor.get(), &Utilities::DataEntryMonitor::elementUpdated, this,
            &DacLiveTestStatisticsWidget::onNewDacResult);
    connect(shotMonitor.get(), &Utilities::DataEntryMonitor::elementAdded, this,
            &DacLiveTestStatisticsWidget::onShotElementChanged);
    connect(shotMonitor.get(), &Utilities::DataEntryMonitor::elementUpdated, this,
            &DacLiveTestStatisticsWidget::onShotElementChanged);
    resultMonitor->initializeEntryMonitor(CommonDRELM::Entries::Test::DacResultV1::Category(),
                                          getDeviceIdentification(), {});
    ui->swData->setCurrentWidget(ui->pageInvalidData);
}

void DacLiveTestStatisticsWidget::onTestUuidChanged(const QString &uuid)
{
    // An empty uuid is ignored, so the last test's rows and values stay visible when no test is
    // current. A repeated uuid is ignored too, which keeps the shown result from being cleared.
    if (uuid.isEmpty() || uuid == testUuid)
        return;
    testUuid = uuid;
    const CommonDRELM::Entries::Test::TestV1 test = loadTest(uuid);
    measureMode =
        CommonDRELM::DAC::utils::ConvertStringToDacDeviceMode(test.value(TestNames::MeasureMode));
    // Rows first, then the empty result: showResult writes into the rows that exist at that
    // moment, so the new ones get their "n/a" and nothing of the previous test remains.
    rebuildPropertyWidgets();
    showResult(emptyResult);
}

CommonDRELM::Entries::Test::TestV1 DacLiveTestStatisticsWidget::loadTest(const QString &uuid) const
{
    using CommonDRELM::Entries::Test::TestV1;
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    if (uuid.isEmpty() || !appData)
        return TestV1();
    const auto entry = appData->getDataEntryInterface()->getDataEntryByName(
        TestV1::Category(), CommonDRELM::StorageEntryName);
    // Any missing step, from the repository to the element, gives a default TestV1 instead of an
    // error, and the measure mode is then taken from that default.
    const auto element = entry ? entry->getQueryInterface()->getDataElementByUuid(uuid) : nullptr;
    if (!element)
        return TestV1();
    // The typed form is preferred. Without it the generic parsed data is converted, and if that
    // fails too the result is again a default TestV1.
    if (const auto parsed = CommonDRELM::ParsedElementValue<TestV1>(element))
        return *parsed;
    const auto data = element->getQueryInterface()->getParsedData();
    return data ? LiveStatisticsValue<TestV1>(*data) : TestV1();
}

void DacLiveTestStatisticsWidget::rebuildPropertyWidgets()
{
    // deleteLater runs when control returns to the event loop, so close and removeWidget take the
    // old row off the screen and out of the layout at once. The pointer is checked because a
    // QPointer turns null when its widget was deleted elsewhere.
    for (const auto &row : qAsConst(propertyWidgets)) {
        if (row.widget) {
            row.widget->close();
            ui->verticalLayoutStatistics->removeWidget(row.widget);
            row.widget->deleteLater();
        }
    }
    propertyWidgets.clear();

    // From a DAC mode to the VLF mode, for example, seven rows are dropped above and three are
    // created here.
    for (const auto &value : LiveStatisticsValues(measureMode)) {
        auto *row =
            new LayoutElements::Analysis::Widgets::DacTestStatisticsPropertyWidget(value.name());
        row->setObjectName(QStringLiteral("statistics_") + value.name());
        row->setCaption(value.caption());
        const auto font = LiveStatisticsFonts().constFind(value.name());
        if (font != LiveStatisticsFonts().constEnd()) {
            // Works on a copy of the row's font, so whatever is not set here is kept. {true, 10}
            // gives bold at 10 points, while {false, -1} gives normal weight at the row's own
            // size.
            QFont rowFont = row->font();
            rowFont.setWeight(font->first ? QFont::Bold : QFont::Normal);
            if (font->second != -1)
                rowFont.setPointSize(font->second);
            row->setFont(rowFont);
        }
        propertyWidgets.append({value, row});
        ui->verticalLayoutStatistics->addWidget(row);
        row->setVisible(true);
    }
}

bool DacLiveTestStatisticsWidget::isNoResult(
    const CommonDRELM::Entries::Test::DacResultV1 &shown) const
{
    // There is no separate flag for "no result": a result whose properties equal those of a
    // default one counts as none, including one that could not be read.
    return ::Analysis::utils::HaveEqualProperties(shown, emptyResult);
}

void DacLiveTestStatisticsWidget::showResult(const CommonDRELM::Entries::Test::DacResultV1 &shown)
{
    const bool noResult = isNoResult(shown);
    ui->swData->setCurrentWidget(noResult ? ui->pageInvalidData : ui->pageData);
    // Stored before the two calls below, as both read the member and would otherwise show the
    // previous result.
    result = shown;
    setRowTexts(noResult);
    showInductanceWarning(noResult);
}

void DacLiveTestStatisticsWidget::showInductanceWarning(const bool &noResult)
{
    // Decided from scratch on each call, so a warning from an earlier result disappears unless the
    // current one gives a text again.
    QString warning;
    // Asks the rows that exist, not the mode, so the warning cannot appear without a capacitance
    // row to refer to.
    const bool showsCapacitance =
        std::any_of(propertyWidgets.cbegin(), propertyWidgets.cend(), [](const PropertyRow &row) {
            return row.value == LiveStatisticsKeys::Capacitance;
        });
    if (!noResult && showsCapacitance) {
        const QString entryUuid = Widgets::Frame::ReadText(LiveViews::DeviceAttributePath(
            *this, {QStringLiteral("catalog"), QStringLiteral("shot"), QStringLiteral("entry")}));
        // Followed before the shot is read: a shot written in between is reported.
        followShotEntry(entryUuid);
        const CommonDRELM::Entries::Test::ShotV1 shot =
            DacSimpleMeasurementMode::LoadShot(entryUuid, result.shotDataRef());
        // A shot equal to a default one was not found or is not written yet. The warning then
        // stays empty, and onShotElementChanged decides it again once the shot arrives.
        if (!::Analysis::utils::HaveEqualProperties(shot, CommonDRELM::Entries::Test::ShotV1()))
            warning = CommonDRELM::DAC::utils::DefaultInductanceWarning(shot);
    }
    ui->lblInductanceWarning->setText(warning);
    ui->lblInductanceWarning->setVisible(!warning.isEmpty());
}

void DacLiveTestStatisticsWidget::followShotEntry(const QString &entryUuid)
{
    // showInductanceWarning calls this for each result, so an entry already followed is skipped
    // and the monitor is set up again only for a different uuid.
    if (entryUuid.isEmpty() || entryUuid == shotEntryUuid)
        return;
    shotEntryUuid = entryUuid;
    shotMonitor->initializeEntryMonitor(entryUuid, {});
}

void DacLiveTestStatisticsWidget::onShotElementChanged(const QString &shotUuid)
{
    // Shots of other results in the same entry are ignored. The empty check keeps a result without
    // a shot reference from matching an empty uuid.
    const QString shown = result.shotDataRef();
    if (!shown.isEmpty() && shotUuid == shown)
        showInductanceWarning(isNoResult(result));
}

void DacLiveTestStatisticsWidget::setRowTexts(const bool &noResult)
{
    for (const auto &row : qAsConst(propertyWidgets)) {
        if (!row.widget)
            continue;
        row.widget->setValue(noResult ? LiveStatisticsText("n/a")
                                      : result.resultValueText(getContext(), row.value));
    }
}

void DacLiveTestStatisticsWidget::onNewDacResult(const QString &resultUuid)
{
    using CommonDRELM::Entries::Test::DacResultV1;
    // Stays empty if the monitor has no element for the uuid, in which case showResult switches to
    // the page without results.
    DacResultV1 shown = emptyResult;
    if (const auto element = resultMonitor->getElement(resultUuid)) {
        if (const auto parsed = CommonDRELM::ParsedElementValue<DacResultV1>(element)) {
            shown = *parsed;
        } else {
            const auto data = element->getQueryInterface()->getParsedData();
            shown = data ? LiveStatisticsValue<DacResultV1>(*data) : DacResultV1();
        }
    }
    showResult(shown);
}

void DacLiveTestStatisticsWidget::retranslateUi()
{
    ui->retranslateUi(this);
    for (const auto &row : qAsConst(propertyWidgets))
        if (row.widget)
            row.widget->setCaption(row.value.caption());
    // Captions, "n/a" and the warning are finished texts in the language of the moment they were
    // made, so they are produced again from the stored result. This comes after ui->retranslateUi,
    // which resets the texts defined in the form.
    setRowTexts(isNoResult(result));
    showInductanceWarning(isNoResult(result));
}

} // namespace LayoutElements::Measurement
