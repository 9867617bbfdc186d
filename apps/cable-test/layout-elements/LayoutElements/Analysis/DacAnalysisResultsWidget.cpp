/*
 * Shows the values of the result that belongs to the selected shot, together with the attenuation
 * derived from the shot's gain. initializeUi() connects the signals, prepares the labels and shows
 * the shot already selected; after that, shot changes and arriving results both lead to
 * showResultForShot(). That method looks the result up and remembers the shot as pending if there
 * is none yet, so that onResultAdded() can tell whether an arriving result matters here. The
 * labels from values() and the entries of ResultsWidgetValues are paired by index, and the
 * visibility of the capacitance label also decides whether an inductance warning can appear.
 */
#include "DacAnalysisResultsWidget.h"

#include "AnalysisLayoutConstants.h"
#include "ui_DacAnalysisResultsWidget.h"

#include <Analysis/utils/EntryComparison.h>

#include <DacDeviceHardwareMapping.h>
#include <CommonDRELM/DAC/ShotDataExtraction.h>
#include <CommonDRELM/Entries/Test/ResultValueNames.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/Widgets/LabeledNumericLabel.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>
#include <Shared/Widgets/Fonts.h>

#include <Utilities/Widgets/NumericLabel.h>

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace LayoutElements::Analysis {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacAnalysisResultsWidget>
    ResultsWidgetRegistration({QString::fromLatin1(Identifiers::DacAnalysisResultsWidget)});

// Has to equal the context written out in the QT_TRANSLATE_NOOP entries below: the captions are
// extracted under that literal and looked up at run time under this one.
const char ResultsWidgetContext[] = "LayoutElements::Analysis::DacAnalysisResultsWidget";

// Attenuation in dB by the shot's "Gain".
constexpr std::array<int, 16> ResultsWidgetAttenuations{-66, -60, -54, -48, -42, -36, -30, -24,
                                                        -18, -12, -6,  0,   4,   10,  16,  22};

namespace ResultsWidgetKeys = CommonDRELM::Entries::Test::ResultValues;

// One labeled value, in the order of values(): its own caption and the result value it shows,
// read under the value's name and formatted by the value's converter.
struct ResultsWidgetValue
{
    // The untranslated source text; it is translated when the label asks for its caption.
    const char *caption;
    // A reference, so the key it is bound to has to outlive the table.
    const CommonDRELM::Entries::Test::ResultValueKey &value;
};

// The order has to match values(). Swapping entries in only one of the two would show a number
// under the wrong caption and with the wrong converter.
constexpr std::array<ResultsWidgetValue, 5> ResultsWidgetValues{{
    {QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacAnalysisResultsWidget", "Maximum Charge:"),
     ResultsWidgetKeys::QMax},
    {QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacAnalysisResultsWidget", "Noise Level:"),
     ResultsWidgetKeys::QNoiseLevel},
    {QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacAnalysisResultsWidget", "Voltage:"),
     ResultsWidgetKeys::TargetVoltage},
    {QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacAnalysisResultsWidget", "Frequency:"),
     ResultsWidgetKeys::Frequency},
    {QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacAnalysisResultsWidget", "Capacitance:"),
     ResultsWidgetKeys::Capacitance},
}};

// The sign is written separately from the magnitude, so zero also gets a plus: gain 0 gives "-66
// dB", gain 11 gives "+0 dB" and gain 15 gives "+22 dB".
QString AttenuationText(const int gain)
{
    // Clamping keeps the index inside the table: a gain of 20 is read as 15, a negative one as 0.
    const int value = ResultsWidgetAttenuations[std::size_t(
        std::clamp(gain, 0, int(ResultsWidgetAttenuations.size()) - 1))];
    return QStringLiteral("%1%2 dB")
        .arg(value >= 0 ? QStringLiteral("+") : QStringLiteral("-"))
        .arg(std::abs(value));
}

} // namespace

std::array<CommonDRELM::Widgets::LabeledNumericLabel *, 5> DacAnalysisResultsWidget::values() const
{
    return {ui->wChargeMaximum, ui->wChargeNoise, ui->wVoltage, ui->wFrequency, ui->wCapacitance};
}

DacAnalysisResultsWidget::DacAnalysisResultsWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , ::Analysis::DacAnalysisContextVisitor(context, AnalysisInstanceName(orientation))
    , ui(std::make_unique<Ui::DacAnalysisResultsWidget>())
{
    // The labels exist only after setupUi(), so the warning can be hidden no earlier than here.
    ui->setupUi(this);
    ui->lblInductanceWarning->hide();
}

// Defined here because the header only forward-declares the Ui class, and the unique_ptr needs the
// complete type to delete it.
DacAnalysisResultsWidget::~DacAnalysisResultsWidget() = default;

void DacAnalysisResultsWidget::initializeUi()
{
    const auto analysis = getAnalysisContext();
    // Without an analysis context the element stays empty.
    if (!analysis) {
        clearValues();
        return;
    }
    // Connected before the first lookup below, so a shot still without a result is already being
    // listened for when it becomes pending.
    connect(analysis.get(), &::Analysis::DacAnalysisContext::resultAdded, this,
            &DacAnalysisResultsWidget::onResultAdded);
    connect(getNotifier(), &::Analysis::DacAnalysisContextNotifier::currentShotChanged, this,
            &DacAnalysisResultsWidget::onNewShotSelected);
    const auto labels = values();
    for (std::size_t index = 0; index < labels.size(); ++index) {
        const char *caption = ResultsWidgetValues[index].caption;
        CommonDRELM::Widgets::LabeledNumericLabel *value = labels[index];
        // The lambda captures the pointer to a string literal, which stays valid however late the
        // caption is requested.
        value->initialize(
            getContext(), ResultsWidgetValues[index].value.converterName(),
            [caption] { return QCoreApplication::translate(ResultsWidgetContext, caption); }, {});
        for (QWidget *label : {static_cast<QWidget *>(value->getCaptionLabel()),
                               static_cast<QWidget *>(value->getValueLabel())}) {
            label->setMinimumWidth(label == value->getCaptionLabel() ? 150 : 75);
            Shared::Widgets::ChangeBoldFlagOfWidgetFont(label, false);
        }
        value->getCaptionLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        value->getValueLabel()->label()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    const ::Analysis::DacTestInformation information = analysis->getTestInformation();
    ui->wFrequency->setVisible(information.getProperty(1).toBool());
    // Has to be set before the first result is shown, because showInductanceWarning() reads this
    // label's hidden state.
    ui->wCapacitance->setVisible(information.getMeasureMode() !=
                                 CommonDRELM::DAC::VlfMeasurementMode);
    clearValues();
    // A shot selected before this element was initialized sends no change signal any more, so it
    // is fetched here.
    showResultForShot(getSelectedShotUuid());
}

void DacAnalysisResultsWidget::onNewShotSelected(QString shotUuid)
{
    showResultForShot(shotUuid);
}

// Reacts only to the shot whose result was missing at the last lookup. The result's own identifier
// is not needed, since the lookup goes by shot.
void DacAnalysisResultsWidget::onResultAdded(QString shotUuid, QString)
{
    if (shotUuid == pendingShotUuid)
        showResultForShot(shotUuid);
}

void DacAnalysisResultsWidget::showResultForShot(const QString &shotUuid)
{
    const auto analysis = getAnalysisContext();
    const auto result = analysis ? analysis->getResultForShot(shotUuid) : nullptr;
    // Cleared once a result is found, so further results for the same shot do not refresh the
    // display.
    pendingShotUuid = result ? QString() : shotUuid;
    displayResult(result);
}

void DacAnalysisResultsWidget::displayResult(
    const CommonDRELM::Entries::Test::DacResultV1Ptr &result)
{
    if (!result) {
        clearValues();
        return;
    }
    // The context is used unchecked because a non-null result can only have come from it in
    // showResultForShot().
    const CommonDRELM::Entries::Test::ShotV1 shot =
        getAnalysisContext()->getTestDataInformation().getShot(result->shotDataRef());
    if (::Analysis::utils::HaveEqualProperties(shot, CommonDRELM::Entries::Test::ShotV1()))
        return;
    const auto labels = values();
    for (std::size_t index = 0; index < labels.size(); ++index)
        labels[index]->getValueLabel()->setValue(
            result->get(ResultsWidgetValues[index].value.name()).toDouble());
    // The gain comes from the recorded shot, whereas the five values above come from the computed
    // result.
    ui->lblAttenuatorValue->setText(AttenuationText(shot.gain()));
    showInductanceWarning(shot);
}

void DacAnalysisResultsWidget::showInductanceWarning(const CommonDRELM::Entries::Test::ShotV1 &shot)
{
    namespace Hardware = CommonDRELM::DAC::utils;
    // isHidden() reports whether the label itself was hidden, not whether it is on screen. With
    // isVisible() the warning would be lost whenever a parent is not shown yet.
    const QString warning =
        ui->wCapacitance->isHidden() ? QString() : Hardware::DefaultInductanceWarning(shot);
    ui->lblInductanceWarning->setText(warning);
    ui->lblInductanceWarning->setVisible(!warning.isEmpty());
    if (warning.isEmpty())
        return;
    const QString serial = shot.device().serialNumber();
    // The set limits only the log entry to one per serial number and widget; the label above is
    // updated for each displayed shot.
    if (!warnedSerials.contains(serial)) {
        warnedSerials.insert(serial);
        MODULE_LOG().warning() << "DacAnalysisResultsWidget::showInductanceWarning() no inductance "
                                  "is known for serial="
                               << serial << ", the capacitance uses the default inductance="
                               << Hardware::ExtractDeviceInductanceFromShot(shot);
    }
}

// Empties the text labels directly, because a numeric value such as 0 would look like a
// measurement. The pending shot is left alone, so a late result can still fill the display.
void DacAnalysisResultsWidget::clearValues()
{
    for (CommonDRELM::Widgets::LabeledNumericLabel *value : values())
        value->getValueLabel()->label()->setText(QString());
    ui->lblAttenuatorValue->setText(QString());
    // Paints at once instead of waiting for the event loop.
    ui->lblAttenuatorValue->repaint();
    ui->lblInductanceWarning->hide();
}

void DacAnalysisResultsWidget::retranslateUi()
{
    ui->retranslateUi(this);
}

} // namespace LayoutElements::Analysis
