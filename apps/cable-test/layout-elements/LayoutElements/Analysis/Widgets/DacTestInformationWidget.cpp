#include "DacTestInformationWidget.h"
#include "ui_DacTestInformationWidget.h"

#include <Analysis/utils/EntryTypeAccess.h>

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/Entries/Test/VlfVoltageOverTimeV1.h>
#include <CommonDRELM/Widgets/EntryDisplayWidgets/BasicDataEntryDisplayWidget.h>

#include <Shared/Logging/Log.h>

#include <Utilities/Conversion/NamedConverter.h>

#include <QApplication>
#include <QDateTime>
#include <QVersionNumber>

#include <cmath>

namespace CableNames = CommonDRELM::Entries::Cable::CablePropertyNames;

namespace LayoutElements::Analysis::Widgets {

namespace {

using CommonDRELM::Widgets::EntryDisplayWidgets::BasicDataEntryDisplayWidget;
using TestInformationConverterPtr = std::shared_ptr<const Utilities::Conversion::NamedConverter>;

const char TestInformationContext[] = "Analysis::Widgets::DacTestInformationWidget";

// What the card shows, read once from the context.
struct TestInformationValues
{
    QString location;
    QString near;
    QString far;
    QDateTime created;
    QDateTime start;
    QDateTime end;
    QString comment;
    QString tester;
    QString company;
    QString cableName;
    double u0 = 0.0;
    double length = 0.0;
    QString devices;
    int measureMode = 0;
    int shotCount = 0;
    QStringList shotUuids;
    CommonDRELM::Entries::Test::ShotV1 firstShot;
    qint64 vlfDuration = 0;
};

QLocale TestInformationLocale()
{
    return qApp->property("current_language").value<QLocale>();
}

TestInformationConverterPtr
TestInformationConverter(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                         const QString &specification)
{
    return std::make_shared<const Utilities::Conversion::NamedConverter>(
        reader, specification, TestInformationLocale,
        qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>());
}

QString TestInformationNotAvailable()
{
    return QObject::tr("n/a");
}

QString TestInformationTextOrNotAvailable(const QString &text)
{
    return text.isEmpty() ? TestInformationNotAvailable() : text;
}

// Seconds from the first to the last sample time of the detailed voltage-over-time entries; 0
// when they hold no sample.
qint64 TestInformationVlfDuration(const ::Analysis::DacTestDataInformation &data)
{
    using CommonDRELM::Entries::Test::VlfVoltageOverTimeV1;
    qint64 first = QDateTime::currentMSecsSinceEpoch();
    qint64 last = 0;
    bool seen = false;
    for (const auto &element :
         data.getElements(VlfVoltageOverTimeV1::Category() + QStringLiteral("_detailed"))) {
        const QVector<double> samples =
            ::Analysis::utils::ParseElementAs<VlfVoltageOverTimeV1>(element).samples();
        if (samples.size() < 2)
            continue;
        first = std::min(first, qint64(samples.at(0)));
        last = std::max(last, qint64(samples.at(samples.size() - 2)));
        seen = true;
    }
    if (!seen)
        return 0;
    return std::abs(
        QDateTime::fromMSecsSinceEpoch(first).secsTo(QDateTime::fromMSecsSinceEpoch(last)));
}

TestInformationValues ReadTestInformationValues(const ::Analysis::DacAnalysisContext &analysis)
{
    using ::Analysis::DacTestContent;
    TestInformationValues values;
    const DacTestContent content = analysis.getTestContent();
    const ::Analysis::DacTestInformation information = analysis.getTestInformation();
    const ::Analysis::DacTestDataInformation data = analysis.getTestDataInformation();
    if (!content.isMissing(DacTestContent::Location)) {
        const auto location = content.getLocation();
        values.location = location.location();
        values.near = location.subStationNear();
        values.far = location.subStationFar();
    }
    if (!content.isMissing(DacTestContent::Reserved4)) {
        const auto meta = content.getMetaInformation();
        values.created = meta.created();
        values.start = meta.start();
        values.end = meta.end();
        values.comment = meta.comment();
    }
    if (!content.isMissing(DacTestContent::Tester))
        values.tester = content.getTester().name();
    if (!content.isMissing(DacTestContent::Customer))
        values.company = content.getCustomer().company();
    if (!content.isMissing(DacTestContent::Cable)) {
        const auto cable = content.getCable();
        values.cableName = cable.value(CableNames::Name);
        values.u0 = cable.value(CableNames::U0);
        values.length = cable.value(CableNames::Length);
    }
    // A test record may be missing; it then names no devices.
    if (const auto test = information.getTestEntry())
        values.devices = test->value(CommonDRELM::Entries::Test::TestPropertyNames::UsedDevices)
                             .join(QLatin1Char(' '))
                             .trimmed();
    values.measureMode = information.getMeasureMode();
    values.shotCount = data.getShotCount();
    values.shotUuids = data.getShotUuids();
    if (!values.shotUuids.isEmpty())
        values.firstShot = data.getShot(values.shotUuids.first());
    if (values.measureMode == CommonDRELM::DAC::VlfMeasurementMode)
        values.vlfDuration = TestInformationVlfDuration(data);
    return values;
}

QString TestInformationCableText(const TestInformationValues &values,
                                 const TestInformationConverterPtr &voltage,
                                 const TestInformationConverterPtr &length)
{
    if (values.cableName.isEmpty())
        return TestInformationNotAvailable();
    const QString lengthPart =
        values.length > 0.0 ? length->convertValue(values.length) : QString();
    if (!(values.u0 > 0.0))
        return QStringLiteral("%1 %2").arg(values.cableName, lengthPart);
    const QString voltagePart =
        QCoreApplication::translate(TestInformationContext, "RMS: %1 Peak: %2")
            .arg(voltage->convertValue(values.u0 / std::sqrt(2.0)),
                 voltage->convertValue(values.u0));
    return QStringLiteral("%1 (%2) %3").arg(values.cableName, voltagePart, lengthPart);
}

QString TestInformationVersionText(const CommonDRELM::Entries::Test::ShotV1 &shot)
{
    namespace DeviceNames = CommonDRELM::Entries::Device::DevicePropertyNames;
    const CommonDRELM::Entries::Device::DacDeviceV1 testSet = shot.device();
    const QVersionNumber fpga = QVersionNumber::fromString(testSet.value(DeviceNames::FpgaVersion));
    const QVersionNumber device =
        QVersionNumber::fromString(testSet.value(DeviceNames::SoftwareVersion));
    return QCoreApplication::translate(TestInformationContext, "FPGA: %1, Device: %2")
        .arg(fpga.isNull() ? QStringLiteral("< 4.6") : fpga.toString(),
             device.isNull() ? QStringLiteral("< 3.0") : device.toString());
}

QString TestInformationTitle(const TestInformationValues &values)
{
    if (!values.location.isEmpty() && !values.devices.isEmpty())
        return QObject::tr("Test in %1 with %2").arg(values.location, values.devices);
    if (!values.location.isEmpty())
        return QObject::tr("Test in %1").arg(values.location);
    if (!values.devices.isEmpty())
        return QObject::tr("Test with %1").arg(values.devices);
    return QObject::tr("Test");
}

QString TestInformationSubtitle(const TestInformationValues &values)
{
    if (!values.created.isValid())
        return values.tester.isEmpty() ? TestInformationNotAvailable()
                                       : QObject::tr("By %1").arg(values.tester);
    const QLocale locale = TestInformationLocale();
    const QString date = values.created.toLocalTime().toString(
        locale.dateFormat(QLocale::LongFormat) + QLatin1Char(' ') +
        locale.timeFormat(QLocale::ShortFormat));
    return values.tester.isEmpty() ? QObject::tr("On %1").arg(date)
                                   : QObject::tr("On %1 by %2").arg(date, values.tester);
}

} // namespace

DacTestInformationWidget::DacTestInformationWidget(
    const ::Analysis::DacAnalysisContextConstPtr &analysisContext, QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateUi(); })
    , ui(std::make_unique<::Analysis::Widgets::Ui::DacTestInformationWidget>())
    , analysisContext(analysisContext)
{
    ui->setupUi(this);
    initializeWidget();
}

DacTestInformationWidget::~DacTestInformationWidget() = default;

void DacTestInformationWidget::retranslateUi()
{
    ui->retranslateUi(this);
}

QString DacTestInformationWidget::DurationText(const qint64 &seconds)
{
    const QLatin1Char zero('0');
    return QStringLiteral("%1h %2m %3s")
        .arg(seconds / 3600, 2, 10, zero)
        .arg(seconds % 3600 / 60, 2, 10, zero)
        .arg(seconds % 60, 2, 10, zero);
}

void DacTestInformationWidget::initializeWidget()
{
    if (!analysisContext) {
        MODULE_LOG().warning() << "DacTestInformationWidget::initializeWidget() the analysis "
                                  "context is a nullptr, can not "
                               << "display any information";
        return;
    }
    const auto values =
        std::make_shared<const TestInformationValues>(ReadTestInformationValues(*analysisContext));
    const TestInformationConverterPtr voltage =
        TestInformationConverter(analysisContext->getContext(), "DrelmHighVoltageConversion");
    const TestInformationConverterPtr length =
        TestInformationConverter(analysisContext->getContext(), "DrelmCableLengthConversion");

    using Row = BasicDataEntryDisplayWidget::Row;
    const auto caption = [](const char *text) { return [text] { return QObject::tr(text); }; };
    const auto orNotAvailable = [values](QString TestInformationValues::*member) {
        return [values, member] { return TestInformationTextOrNotAvailable((*values).*member); };
    };
    QVector<Row> rows{{caption(QT_TRANSLATE_NOOP("QObject", "Comment")),
                       orNotAvailable(&TestInformationValues::comment)},
                      {caption(QT_TRANSLATE_NOOP("QObject", "Substation Near")),
                       orNotAvailable(&TestInformationValues::near)},
                      {caption(QT_TRANSLATE_NOOP("QObject", "Substation Far")),
                       orNotAvailable(&TestInformationValues::far)},
                      {caption(QT_TRANSLATE_NOOP("QObject", "Duration")),
                       [values] {
                           const qint64 seconds = std::abs(values->start.secsTo(values->end));
                           return seconds > 0 ? DurationText(seconds)
                                              : TestInformationNotAvailable();
                       }},
                      {caption(QT_TRANSLATE_NOOP("QObject", "Customer")),
                       orNotAvailable(&TestInformationValues::company)}};
    switch (values->measureMode) {
    case CommonDRELM::DAC::DacMeasurementMode:
    case CommonDRELM::DAC::DacExtCMeasurementMode:
    case CommonDRELM::DAC::TwoSideMeasurementMode:
        rows.append({caption(QT_TRANSLATE_NOOP("QObject", "Measurements")), [values] {
                         return values->shotCount > 0 ? QString::number(values->shotCount)
                                                      : TestInformationNotAvailable();
                     }});
        break;
    case CommonDRELM::DAC::VlfMeasurementMode:
        rows.append({caption(QT_TRANSLATE_NOOP("QObject", "Measurement duration")), [values] {
                         return values->vlfDuration > 0 ? DurationText(values->vlfDuration)
                                                        : TestInformationNotAvailable();
                     }});
        break;
    default:
        break;
    }
    rows.append({caption(QT_TRANSLATE_NOOP("QObject", "Cable")), [values, voltage, length] {
                     return TestInformationCableText(*values, voltage, length);
                 }});
    if (!values->shotUuids.isEmpty())
        rows.append({caption(QT_TRANSLATE_NOOP("QObject", "Versions")),
                     [values] { return TestInformationVersionText(values->firstShot); }});

    auto *card = new BasicDataEntryDisplayWidget(
        [values] { return TestInformationTitle(*values); },
        [values] { return TestInformationSubtitle(*values); },
        [] { return QIcon(QStringLiteral(":/CommonDRELM/Entries/Test/test.png")); }, rows, this,
        true);
    ui->verticalLayoutContent->addWidget(card);
}

} // namespace LayoutElements::Analysis::Widgets
