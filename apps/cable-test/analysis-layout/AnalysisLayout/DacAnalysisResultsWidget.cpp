/*
 * Shows the measurement results of one shot: five numeric values and the attenuation. A constant
 * table ties each value slot to its caption, converter and result property, and Form builds the
 * labels in that same order. The constructor only builds the widgets; initializeUi attaches
 * converters and signals and must run before values can appear. A shot selection and a newly added
 * result both lead to showResultForShot, which looks up the result and passes it to displayResult.
 * pendingShotUuid links the two: it holds a shot that was selected before its result existed.
 */
#include "DacAnalysisResultsWidget.h"

#include "AnalysisLayoutConstants.h"

#include <Analysis/utils/EntryComparison.h>

#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Widgets/LabeledNumericLabel.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Widgets/Fonts.h>

#include <Utilities/Widgets/NumericLabel.h>

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace LayoutElements::Analysis {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacAnalysisResultsWidget>
    ResultsWidgetRegistration({QString::fromLatin1(Identifiers::DacAnalysisResultsWidget)});

// Must stay equal to the context given to QT_TRANSLATE_NOOP in the value table. That macro only
// marks a text; the lookup happens later with this constant, and a differing context would leave
// the captions untranslated.
const char ResultsWidgetContext[] = "LayoutElements::Analysis::DacAnalysisResultsWidget";

// Attenuation in dB by the shot's "Gain".
constexpr std::array<int, 16> ResultsWidgetAttenuations{-66, -60, -54, -48, -42, -36, -30, -24,
                                                        -18, -12, -6,  0,   4,   10,  16,  22};

// One labeled value: its widget, caption, converter and result property.
struct ResultsWidgetValue
{
    const char *objectName;
    // Untranslated source text; initializeUi translates it whenever the label asks for its
    // caption.
    const char *caption;
    const char *converter;
    // Key under which displayResult reads the number from the result entry.
    const char *property;
};

// The order is significant: Form::frequency() and Form::capacitance() address positions 3 and 4,
// and the grid cell follows from the position. A new row also needs a larger Form::values and a
// free grid cell, since cell (1, 2) is taken by the attenuation.
constexpr std::array<ResultsWidgetValue, 5> ResultsWidgetValues{{
    {"wChargeMaximum",
     QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacAnalysisResultsWidget", "Maximum Charge:"),
     "DrelmQiecConversion", "QMax"},
    {"wChargeNoise",
     QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacAnalysisResultsWidget", "Noise Level:"),
     "DrelmQiecConversion", "QNoiseLevel"},
    {"wVoltage",
     QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacAnalysisResultsWidget", "Voltage:"),
     "DrelmHighVoltageConversion", "TargetVoltage"},
    {"wFrequency",
     QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacAnalysisResultsWidget", "Frequency:"),
     "DrelmMeasurementFrequencyConversion", "Frequency"},
    {"wCapacitance",
     QT_TRANSLATE_NOOP("LayoutElements::Analysis::DacAnalysisResultsWidget", "Capacitance:"),
     "DrelmCapacitanceConversion", "Capacitance"},
}};

// Turns a gain index into signed text. Indexes outside the table are clamped to its ends: 0 gives
// "-66 dB", 12 gives "+4 dB", while 20 becomes 15 and gives "+22 dB".
QString AttenuationText(const int gain)
{
    const int value = ResultsWidgetAttenuations[std::size_t(
        std::clamp(gain, 0, int(ResultsWidgetAttenuations.size()) - 1))];
    // The sign is written separately from the absolute value so that positive values carry a plus;
    // index 11 reads "+0 dB".
    return QStringLiteral("%1%2 dB")
        .arg(value >= 0 ? QStringLiteral("+") : QStringLiteral("-"))
        .arg(std::abs(value));
}

} // namespace

// Holds plain pointers to the child widgets and layouts. The Qt parent passed to setupUi owns
// them, so Form deletes nothing itself.
struct DacAnalysisResultsWidget::Form
{
    QVBoxLayout *verticalLayoutContent = nullptr;
    QLabel *labelValues = nullptr;
    QFrame *lineBottom = nullptr;
    QGridLayout *gridLayoutInformation = nullptr;
    // In the order of the value table.
    std::array<CommonDRELM::Widgets::LabeledNumericLabel *, 5> values{};
    QHBoxLayout *horizontalLayoutAttenuation = nullptr;
    QLabel *lblAttenuator = nullptr;
    QLabel *lblAttenuatorValue = nullptr;

    // The index must follow the position of the "wFrequency" row in the value table.
    CommonDRELM::Widgets::LabeledNumericLabel *frequency() const { return values[3]; }
    CommonDRELM::Widgets::LabeledNumericLabel *capacitance() const { return values[4]; }

    void setupUi(QWidget *form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(
                QStringLiteral("LayoutElements__Analysis__DacAnalysisResultsWidget"));
        form->resize(131, 57);
        verticalLayoutContent = new QVBoxLayout(form);
        verticalLayoutContent->setObjectName(QStringLiteral("verticalLayoutContent"));
        verticalLayoutContent->setSpacing(3);
        verticalLayoutContent->setContentsMargins(0, 0, 0, 0);
        labelValues = new QLabel(form);
        labelValues->setObjectName(QStringLiteral("labelValues"));
        QFont font;
        font.setPointSize(10);
        font.setWeight(75);
        labelValues->setFont(font);
        verticalLayoutContent->addWidget(labelValues);
        lineBottom = new QFrame(form);
        lineBottom->setObjectName(QStringLiteral("lineBottom"));
        lineBottom->setFrameShape(QFrame::HLine);
        lineBottom->setFrameShadow(QFrame::Plain);
        verticalLayoutContent->addWidget(lineBottom);
        gridLayoutInformation = new QGridLayout();
        gridLayoutInformation->setObjectName(QStringLiteral("gridLayoutInformation"));
        gridLayoutInformation->setSpacing(15);
        // Three cells per row: indexes 0 to 2 fill row 0, index 3 lands in row 1, column 0, and
        // index 4 in row 1, column 1. The attenuation pair takes the remaining cell (1, 2).
        for (std::size_t index = 0; index < values.size(); ++index) {
            values[index] = new CommonDRELM::Widgets::LabeledNumericLabel(form);
            values[index]->setObjectName(
                QString::fromLatin1(ResultsWidgetValues[index].objectName));
            gridLayoutInformation->addWidget(values[index], int(index / 3), int(index % 3));
        }
        horizontalLayoutAttenuation = new QHBoxLayout();
        horizontalLayoutAttenuation->setObjectName(QStringLiteral("horizontalLayoutAttenuation"));
        lblAttenuator = new QLabel(form);
        lblAttenuator->setObjectName(QStringLiteral("lblAttenuator"));
        horizontalLayoutAttenuation->addWidget(lblAttenuator);
        lblAttenuatorValue = new QLabel(form);
        lblAttenuatorValue->setObjectName(QStringLiteral("lblAttenuatorValue"));
        horizontalLayoutAttenuation->addWidget(lblAttenuatorValue);
        gridLayoutInformation->addLayout(horizontalLayoutAttenuation, 1, 2);
        // Equal stretch keeps the three columns sharing the width evenly.
        for (int column = 0; column < 3; ++column)
            gridLayoutInformation->setColumnStretch(column, 1);
        verticalLayoutContent->addLayout(gridLayoutInformation);
    }
};

DacAnalysisResultsWidget::DacAnalysisResultsWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , ::Analysis::DacAnalysisContextVisitor(context, AnalysisInstanceName(orientation))
    , ui(std::make_unique<Form>())
{
    ui->setupUi(this);
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

// Defaulted here rather than in the class because the unique pointer can only delete Form where
// its definition is complete.
DacAnalysisResultsWidget::~DacAnalysisResultsWidget() = default;

void DacAnalysisResultsWidget::initializeUi()
{
    const auto analysis = getAnalysisContext();
    // Without an analysis context the element stays empty.
    if (!analysis) {
        clearValues();
        return;
    }
    // Connected before the first lookup below, so a result added later still reaches a widget that
    // found none at start.
    connect(analysis.get(), &::Analysis::DacAnalysisContext::resultAdded, this,
            &DacAnalysisResultsWidget::onResultAdded);
    connect(getNotifier(), &::Analysis::DacAnalysisContextNotifier::currentShotChanged, this,
            &DacAnalysisResultsWidget::onNewShotSelected);
    for (std::size_t index = 0; index < ui->values.size(); ++index) {
        const char *caption = ResultsWidgetValues[index].caption;
        CommonDRELM::Widgets::LabeledNumericLabel *value = ui->values[index];
        // The callback copies only the caption pointer, which stays valid because it points to a
        // string literal. Translating inside the callback means each call uses the language
        // installed at that time.
        value->initialize(
            getContext(), QString::fromLatin1(ResultsWidgetValues[index].converter),
            [caption] { return QCoreApplication::translate(ResultsWidgetContext, caption); }, {});
        for (QWidget *label : {static_cast<QWidget *>(value->getCaptionLabel()),
                               static_cast<QWidget *>(value->getValueLabel())}) {
            // Captions get 150 pixels and values 75 as a minimum, so the texts line up between the
            // rows.
            label->setMinimumWidth(label == value->getCaptionLabel() ? 150 : 75);
            Shared::Widgets::ChangeBoldFlagOfWidgetFont(label, false);
        }
        value->getCaptionLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        value->getValueLabel()->label()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    const ::Analysis::DacTestInformation information = analysis->getTestInformation();
    // Which values apply is decided once from the test, not per shot: the frequency depends on a
    // test property, and the capacitance is hidden in VLF mode.
    ui->frequency()->setVisible(information.getProperty(1).toBool());
    ui->capacitance()->setVisible(information.getMeasureMode() !=
                                  CommonDRELM::DAC::VlfMeasurementMode);
    clearValues();
    // The signal connected above reports only later changes, so the shot that is already selected
    // has to be fetched explicitly.
    showResultForShot(getSelectedShotUuid());
}

void DacAnalysisResultsWidget::onNewShotSelected(QString shotUuid)
{
    showResultForShot(shotUuid);
}

// Reacts only to the shot being waited for. With shot A selected and still without a result, a
// result for B is ignored and one for A fills the display.
void DacAnalysisResultsWidget::onResultAdded(QString shotUuid, QString)
{
    if (shotUuid == pendingShotUuid)
        showResultForShot(shotUuid);
}

void DacAnalysisResultsWidget::showResultForShot(const QString &shotUuid)
{
    const auto analysis = getAnalysisContext();
    const auto result = analysis ? analysis->getResultForShot(shotUuid) : nullptr;
    // Remember the shot only while its result is missing; finding a result clears the memory, so
    // later additions no longer trigger a lookup.
    pendingShotUuid = result ? QString() : shotUuid;
    displayResult(result);
}

// A null result blanks the display. A non-null one implies that an analysis context exists,
// because showResultForShot obtains it from there; the context is therefore used below without a
// check.
void DacAnalysisResultsWidget::displayResult(
    const CommonDRELM::Entries::Test::DacResultV1Ptr &result)
{
    if (!result) {
        clearValues();
        return;
    }
    // The result holds only a reference to its shot; the gain for the attenuation has to come from
    // the shot itself.
    const CommonDRELM::Entries::Test::ShotV1 shot =
        getAnalysisContext()->getTestDataInformation().getShot(
            result->get(QStringLiteral("ShotDataRef")).toString());
    if (::Analysis::utils::HaveEqualProperties(shot, CommonDRELM::Entries::Test::ShotV1()))
        return;
    for (std::size_t index = 0; index < ui->values.size(); ++index)
        ui->values[index]->getValueLabel()->setValue(
            result->get(QString::fromLatin1(ResultsWidgetValues[index].property)).toDouble());
    ui->lblAttenuatorValue->setText(AttenuationText(shot.get(QStringLiteral("Gain")).toInt()));
}

void DacAnalysisResultsWidget::clearValues()
{
    // Empties the inner text labels directly, since setValue takes a number and could not express
    // "no value".
    for (CommonDRELM::Widgets::LabeledNumericLabel *value : ui->values)
        value->getValueLabel()->label()->setText(QString());
    ui->lblAttenuatorValue->setText(QString());
    ui->lblAttenuatorValue->repaint();
}

// The captions of the five values are not set here; they come from the callbacks registered in
// initializeUi.
void DacAnalysisResultsWidget::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate(ResultsWidgetContext, "Form"));
    ui->labelValues->setText(
        QCoreApplication::translate(ResultsWidgetContext, "Meaurement results"));
    ui->lblAttenuator->setText(QCoreApplication::translate(ResultsWidgetContext, "Attenuation:"));
    ui->lblAttenuatorValue->setText(QString());
}

} // namespace LayoutElements::Analysis
