#include "DacLiveTestStatisticsWidget.h"

#include "LiveViews/LiveViews.h"
#include "ui_DacLiveTestStatisticsWidget.h"

#include <LayoutElements/Analysis/Widgets/DacTestStatisticsPropertyWidget.h>
#include <LayoutElements/Measurement/DacSimpleMeasurementMode.h>
#include <Widgets/DeviceElementFrame.h>

#include <Analysis/utils/EntryComparison.h>

#include <DacUtils/DeletedLater.h>

#include <CommonDRELM/DAC/DacDeviceHardwareMapping.h>
#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/ParsedElementValue.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/DataEntryMonitor.h>
#include <Utilities/NotificationWrapper.h>

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <utility>

namespace TestNames = CommonDRELM::Entries::Test::TestPropertyNames;

namespace LayoutElements::Measurement {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacLiveTestStatisticsWidget>
    LiveStatisticsRegistration(
        {QString::fromLatin1(LiveViews::Identifiers::DacLiveTestStatisticsWidget),
         QString::fromLatin1(LiveViews::Identifiers::VlfLiveTestStatisticsWidget)});

const char LiveStatisticsContext[] = "LayoutElements::Measurement::DacLiveTestStatisticsWidget";

QString LiveStatisticsText(const char *text)
{
    return QCoreApplication::translate(LiveStatisticsContext, text);
}

const QStringList &DacLiveStatisticsNames()
{
    static const QStringList names{QStringLiteral("QMax"),          QStringLiteral("TargetVoltage"),
                                   QStringLiteral("Frequency"),     QStringLiteral("Capacitance"),
                                   QStringLiteral("DampingFactor"), QStringLiteral("TanDeltaCable"),
                                   QStringLiteral("QNoiseLevel")};
    return names;
}

const QStringList &VlfLiveStatisticsNames()
{
    static const QStringList names{QStringLiteral("QMax"), QStringLiteral("TargetVoltage"),
                                   QStringLiteral("QNoiseLevel")};
    return names;
}

const QMap<int, QStringList> &LiveStatisticsNamesByMode()
{
    using namespace CommonDRELM::DAC;
    static const QMap<int, QStringList> names{{0, {}},
                                              {DacMeasurementMode, DacLiveStatisticsNames()},
                                              {DacExtCMeasurementMode, DacLiveStatisticsNames()},
                                              {VlfMeasurementMode, VlfLiveStatisticsNames()},
                                              {LeakageCurrentMeasurementMode, {}},
                                              {TwoSideMeasurementMode, DacLiveStatisticsNames()}};
    return names;
}

// Per value name: bold, and the point size (-1 keeps the row's).
const QHash<QString, std::pair<bool, int>> &LiveStatisticsFonts()
{
    static const QHash<QString, std::pair<bool, int>> fonts{
        {QStringLiteral("QMax"), {true, 10}},
        {QStringLiteral("TargetVoltage"), {true, 10}},
        {QStringLiteral("Frequency"), {false, -1}},
        {QStringLiteral("Capacitance"), {false, -1}},
        {QStringLiteral("DampingFactor"), {false, -1}},
        {QStringLiteral("TanDeltaCable"), {false, -1}},
        {QStringLiteral("QNoiseLevel"), {false, -1}}};
    return fonts;
}

// The element's value as T: its own type, or its conversion; a default T otherwise.
template<typename T> T LiveStatisticsValue(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<T>())
        return value.value<T>();
    QVariant converted = value;
    if (converted.isValid() && converted.convert(qMetaTypeId<T>()))
        return converted.value<T>();
    return T();
}

} // namespace

QStringList
DacLiveTestStatisticsWidget::LiveStatisticsNames(const CommonDRELM::DAC::DacDeviceMode &mode)
{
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
{
    ui->setupUi(this);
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
    testUuidWrapper->setActive(true);
}

DacLiveTestStatisticsWidget::~DacLiveTestStatisticsWidget() = default;

void DacLiveTestStatisticsWidget::initializeUi()
{
    rebuildPropertyWidgets();
    connect(resultMonitor.get(), &Utilities::DataEntryMonitor::elementAdded, this,
            &DacLiveTestStatisticsWidget::onNewDacResult);
    connect(resultMonitor.get(), &Utilities::DataEntryMonitor::elementUpdated, this,
            &DacLiveTestStatisticsWidget::onNewDacResult);
    resultMonitor->initializeEntryMonitor(CommonDRELM::Entries::Test::DacResultV1::Category(),
                                          getDeviceIdentification(), {});
    ui->swData->setCurrentWidget(ui->pageInvalidData);
}

void DacLiveTestStatisticsWidget::onTestUuidChanged(const QString &uuid)
{
    if (uuid.isEmpty() || uuid == testUuid)
        return;
    testUuid = uuid;
    const CommonDRELM::Entries::Test::TestV1 test = loadTest(uuid);
    measureMode =
        CommonDRELM::DAC::utils::ConvertStringToDacDeviceMode(test.value(TestNames::MeasureMode));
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
    const auto element = entry ? entry->getQueryInterface()->getDataElementByUuid(uuid) : nullptr;
    if (!element)
        return TestV1();
    if (const auto parsed = CommonDRELM::ParsedElementValue<TestV1>(element))
        return *parsed;
    const auto data = element->getQueryInterface()->getParsedData();
    return data ? LiveStatisticsValue<TestV1>(*data) : TestV1();
}

void DacLiveTestStatisticsWidget::rebuildPropertyWidgets()
{
    using CommonDRELM::Entries::Test::DacResultV1;
    for (const auto &row : qAsConst(propertyWidgets)) {
        if (row) {
            row->close();
            ui->verticalLayoutStatistics->removeWidget(row);
            row->deleteLater();
        }
    }
    propertyWidgets.clear();

    QSet<QString> known;
    for (const QString &name : DacResultV1::GetResultValueNames())
        if (DacLiveStatisticsNames().contains(name))
            known.insert(name);
    for (const QString &name : LiveStatisticsNames(measureMode)) {
        if (!known.contains(name))
            continue;
        auto *row = new LayoutElements::Analysis::Widgets::DacTestStatisticsPropertyWidget(name);
        row->setObjectName(QStringLiteral("statistics_") + name);
        row->setCaption(DacResultV1::GetTranslationForResultValueName(name));
        const auto font = LiveStatisticsFonts().constFind(name);
        if (font != LiveStatisticsFonts().constEnd()) {
            QFont rowFont = row->font();
            rowFont.setWeight(font->first ? QFont::Bold : QFont::Normal);
            if (font->second != -1)
                rowFont.setPointSize(font->second);
            row->setFont(rowFont);
        }
        propertyWidgets.insert(name, row);
        ui->verticalLayoutStatistics->addWidget(row);
        row->setVisible(true);
    }
}

bool DacLiveTestStatisticsWidget::isNoResult(
    const CommonDRELM::Entries::Test::DacResultV1 &shown) const
{
    return ::Analysis::utils::HaveEqualProperties(shown, emptyResult);
}

void DacLiveTestStatisticsWidget::showResult(const CommonDRELM::Entries::Test::DacResultV1 &shown)
{
    const bool noResult = isNoResult(shown);
    ui->swData->setCurrentWidget(noResult ? ui->pageInvalidData : ui->pageData);
    result = shown;
    setRowTexts(noResult);
    showInductanceWarning(noResult);
}

void DacLiveTestStatisticsWidget::showInductanceWarning(const bool &noResult)
{
    QString warning;
    if (!noResult && propertyWidgets.contains(QStringLiteral("Capacitance"))) {
        const CommonDRELM::Entries::Test::ShotV1 shot = DacSimpleMeasurementMode::LoadShot(
            Widgets::Frame::ReadText(LiveViews::DeviceAttributePath(
                *this,
                {QStringLiteral("catalog"), QStringLiteral("shot"), QStringLiteral("entry")})),
            result.shotDataRef());
        if (!::Analysis::utils::HaveEqualProperties(shot, CommonDRELM::Entries::Test::ShotV1()))
            warning = CommonDRELM::DAC::utils::DefaultInductanceWarning(shot.device());
    }
    ui->lblInductanceWarning->setText(warning);
    ui->lblInductanceWarning->setVisible(!warning.isEmpty());
}

void DacLiveTestStatisticsWidget::setRowTexts(const bool &noResult)
{
    for (auto row = propertyWidgets.cbegin(); row != propertyWidgets.cend(); ++row) {
        if (!row.value())
            continue;
        row.value()->setValue(noResult ? LiveStatisticsText("n/a")
                                       : result.getResultValueString(getContext(), row.key()));
    }
}

void DacLiveTestStatisticsWidget::onNewDacResult(const QString &resultUuid)
{
    using CommonDRELM::Entries::Test::DacResultV1;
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
    for (auto row = propertyWidgets.cbegin(); row != propertyWidgets.cend(); ++row)
        if (row.value())
            row.value()->setCaption(
                CommonDRELM::Entries::Test::DacResultV1::GetTranslationForResultValueName(
                    row.key()));
    setRowTexts(isNoResult(result));
    showInductanceWarning(isNoResult(result));
}

} // namespace LayoutElements::Measurement
