/*
 * Shows one calibration element in two variants, TDR and PD, chosen by the element name it is
 * placed under. The constructor builds the pages for both, fills the matching one and then binds
 * to the context values. Bound values come back through onBindingChanged and set the buttons,
 * while clicks are written through the same bindings. The diagrams report saturation and
 * calibration status, which are stored in members, and onSequenceStatusChanged derives the warning
 * and the state of the Save button from them.
 */
#include "Calibration.h"

#include "CalibrationInputSelection.h"

#include <LayoutElements/AttenuationSelection.h>
#include <Widgets/DeviceElementFrame.h>
#include <Widgets/PdCalibration/PdCalibrationDiagram.h>
#include <Widgets/Tdr/CableModificationButtons.h>
#include <Widgets/Tdr/TdrDiagram.h>

#include <Analysis/Calculators/DacLiveCableStructureCalculator.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/BindingWrapper.h>
#include <Utilities/Conversion/TimeValueConverter.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace LayoutElements {

namespace {

// Registered during static initialisation under two identifiers for the same class. The
// constructor tells them apart again by comparing elementName with these same strings, so both
// places must change together.
const Shared::Layout::LayoutElementSelfRegistration<Calibration> CalibrationRegistration(
    {QStringLiteral("DacPdCalibration"), QStringLiteral("DacTdrCalibration")});

// The form's fixed texts are looked up under this context, whereas the messages built at run time
// use tr(), which takes its context from the class. A translation has to cover both.
const char *const cCalibrationFormContext = "Calibration";

QString CalibrationFormText(const char *text)
{
    return QCoreApplication::translate(cCalibrationFormContext, text);
}

QPushButton *CalibrationFlatButton(QWidget *parent, const char *objectName, const char *icon,
                                   const bool &checkable)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(QSize(24, 24));
    button->setCheckable(checkable);
    button->setFlat(true);
    return button;
}

QLabel *CalibrationNoteLabel(QWidget *parent, const char *objectName)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The layout is created without a parent. It gets an owner when the caller adds it to another
// layout, so a layout made here must be added somewhere.
template<typename Layout> Layout *CalibrationNamedLayout(const char *objectName)
{
    auto *layout = new Layout();
    layout->setObjectName(QLatin1String(objectName));
    return layout;
}

} // namespace

// The order matters: setupUi creates the widgets that every later step touches, the page setup
// fills the chosen page, and the bindings come last. m_tdrMode and m_pdMode compare one name with
// two different strings, so at most one is true. The bindings are released with deleteLater, which
// leaves the deletion to the event loop instead of destroying the wrapper at once, possibly inside
// one of its own signals.
Calibration::Calibration(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                         const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , m_bindings(new Utilities::BindingWrapper(),
                 [](Utilities::BindingWrapper *bindings) { bindings->deleteLater(); })
    , m_tdrMode(orientation.elementName == QLatin1String("DacTdrCalibration"))
    , m_pdMode(orientation.elementName == QLatin1String("DacPdCalibration"))
{
    setupUi();
    retranslateUi();
    // retranslateUi has already run onSequenceStatusChanged. These two lines fix the starting
    // state whatever that decided: nothing to save and no warning on show.
    m_btnSavePdCalibration->setEnabled(false);
    m_wError->hide();
    // The page for an unknown mode is the default, and it stays when the element name matches
    // neither variant.
    m_swCalibrationType->setCurrentWidget(m_pageUnknownCalibration);

    // A copy of this element's orientation, so that the child belongs to the same place in the
    // layout and differs in its name alone. The attenuation selection is added in every mode.
    Shared::Layout::Orientation attenuation = getOrientation();
    attenuation.elementName = QStringLiteral("CalibrationAttenuationSelection");
    m_verticalLayoutGainSelection->addWidget(new AttenuationSelection(getContext(), attenuation));

    if (m_tdrMode) {
        setupTdrCalibrationPage();
        m_swCalibrationType->setCurrentWidget(m_pageTdrCalibration);
    } else if (m_pdMode) {
        setupPdCalibrationPage();
        m_swCalibrationType->setCurrentWidget(m_pagePdCalibration);
    }

    // Connected before the two bindings below are added, so their updates reach the handler. The
    // tdr_show_options binding is made earlier, in setupTdrCalibrationPage, which therefore reads
    // its starting value itself.
    connect(m_bindings.get(), &Utilities::BindingWrapper::updateSuccessful, this,
            &Calibration::onBindingChanged);
    addBinding(QStringLiteral("start_acquisition"),
               Widgets::Frame::getRequestContextPath(*this, Shared::GuiContexts::Modules,
                                                     "start_acquisition"));
    addBinding(QStringLiteral("calibration_sequence_status"),
               Widgets::Frame::getDeviceContextPath(*this, Shared::GuiContexts::Modules,
                                                    "calibration_sequence_status"));
}

Calibration::~Calibration() = default;

// Builds the pages for both modes regardless of the one in use. Handlers such as onBindingChanged
// rely on this when they set the buttons of both pages without testing for null.
void Calibration::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Calibration"));
    resize(823, 475);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto *commonControls = CalibrationNamedLayout<QHBoxLayout>("commonControls");
    m_verticalLayoutCalibrationInput =
        CalibrationNamedLayout<QVBoxLayout>("verticalLayoutCalibrationInput");
    m_verticalLayoutGainSelection =
        CalibrationNamedLayout<QVBoxLayout>("verticalLayoutGainSelection");
    commonControls->addLayout(m_verticalLayoutCalibrationInput);
    commonControls->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    commonControls->addLayout(m_verticalLayoutGainSelection);
    // Index 1 is the spacer, which takes the spare width and pushes the input to the left and the
    // gain selection to the right. The input side stays empty in TDR mode.
    commonControls->setStretch(1, 1);
    verticalLayout->addLayout(commonControls);

    m_swCalibrationType = new QStackedWidget(this);
    m_swCalibrationType->setObjectName(QStringLiteral("swCalibrationType"));
    m_swCalibrationType->addWidget(setupTdrPageUi());
    m_swCalibrationType->addWidget(setupPdPageUi());
    m_pageUnknownCalibration = new QWidget();
    m_pageUnknownCalibration->setObjectName(QStringLiteral("pageUnknownCalibration"));
    auto *gridLayout = new QGridLayout(m_pageUnknownCalibration);
    gridLayout->setObjectName(QStringLiteral("gridLayout_2"));
    m_labelUnknownCalibrationWarning =
        Widgets::Frame::BoldLabel(m_pageUnknownCalibration, "labelUnknownCalibrationWarning", 10);
    m_labelUnknownCalibrationWarning->setAlignment(Qt::AlignCenter);
    gridLayout->addWidget(m_labelUnknownCalibrationWarning, 0, 0);
    m_swCalibrationType->addWidget(m_pageUnknownCalibration);
    // A provisional choice; the constructor selects the page by pointer afterwards, so the order
    // of the pages in the stack carries no meaning there.
    m_swCalibrationType->setCurrentIndex(0);
    verticalLayout->addWidget(m_swCalibrationType);
}

// Lays out empty containers and the navigation row. setupTdrCalibrationPage fills the containers
// in TDR mode; in PD mode they stay empty on a page that is not shown.
QWidget *Calibration::setupTdrPageUi()
{
    m_pageTdrCalibration = new QWidget();
    m_pageTdrCalibration->setObjectName(QStringLiteral("pageTdrCalibration"));
    auto *verticalLayoutTdrCalibration = new QVBoxLayout(m_pageTdrCalibration);
    verticalLayoutTdrCalibration->setObjectName(QStringLiteral("verticalLayoutTdrCalibration"));
    verticalLayoutTdrCalibration->setContentsMargins(0, 0, 0, 0);
    m_verticalLayoutTdrControls = CalibrationNamedLayout<QVBoxLayout>("verticalLayoutTdrControls");
    auto *mainContainer = CalibrationNamedLayout<QHBoxLayout>("horizontalLayoutTdrMainContainer");
    m_verticalLayoutTdrOptions = CalibrationNamedLayout<QVBoxLayout>("verticalLayoutTdrOptions");
    m_verticalLayoutTdrOptions->setContentsMargins(0, -1, -1, -1);
    auto *verticalLayoutTdrMain = CalibrationNamedLayout<QVBoxLayout>("verticalLayoutTdrMain");
    m_verticalLayoutTdrDiagram = CalibrationNamedLayout<QVBoxLayout>("verticalLayoutTdrDiagram");
    auto *navigation = CalibrationNamedLayout<QHBoxLayout>("horizontalLayoutTdrNavigation");

    m_btnAcquisition = CalibrationFlatButton(m_pageTdrCalibration, "btnAcquisition",
                                             ":/Pellwick/Resources/tdr.png", true);
    m_btnAcquisition->setMinimumWidth(150);
    auto *tdrError = CalibrationNamedLayout<QHBoxLayout>("horizontalLayoutTdrError");
    tdrError->setContentsMargins(6, -1, -1, -1);
    m_lblTdrSaveNote = CalibrationNoteLabel(m_pageTdrCalibration, "lblTdrSaveNote");
    m_tbOptionsCollapse =
        CalibrationFlatButton(m_pageTdrCalibration, "tbOptionsCollapse",
                              ":/Pellwick/Resources/interface_preferences.png", true);
    m_tbOptionsCollapse->setMinimumWidth(150);
    m_horizontalLayoutCableModifications =
        CalibrationNamedLayout<QHBoxLayout>("horizontalLayoutCableModifications");
    navigation->addWidget(m_btnAcquisition);
    navigation->addLayout(tdrError);
    navigation->addWidget(m_lblTdrSaveNote);
    navigation->addWidget(m_tbOptionsCollapse);
    navigation->addLayout(m_horizontalLayoutCableModifications);
    // Index 2 is the save note, after the button at 0 and the error layout at 1. The empty error
    // layout counts too, so removing it would move the stretch to the options button.
    navigation->setStretch(2, 1);

    verticalLayoutTdrMain->addLayout(m_verticalLayoutTdrDiagram);
    verticalLayoutTdrMain->addLayout(navigation);
    verticalLayoutTdrMain->setStretch(0, 1);
    mainContainer->addLayout(m_verticalLayoutTdrOptions);
    mainContainer->addLayout(verticalLayoutTdrMain);
    mainContainer->setStretch(1, 1);
    verticalLayoutTdrCalibration->addLayout(m_verticalLayoutTdrControls);
    verticalLayoutTdrCalibration->addLayout(mainContainer);
    verticalLayoutTdrCalibration->setStretch(1, 1);
    // clicked is emitted for the operator's action but not for setChecked. A value that arrives
    // through the binding can therefore update the button without being written back.
    connect(m_tbOptionsCollapse, &QPushButton::clicked, this,
            &Calibration::on_tbOptionsCollapse_clicked);
    return m_pageTdrCalibration;
}

QWidget *Calibration::setupPdPageUi()
{
    m_pagePdCalibration = new QWidget();
    m_pagePdCalibration->setObjectName(QStringLiteral("pagePdCalibration"));
    auto *verticalLayout2 = new QVBoxLayout(m_pagePdCalibration);
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout2->setContentsMargins(0, 0, 0, 0);
    m_verticalLayoutPdDiagram = CalibrationNamedLayout<QVBoxLayout>("verticalLayoutPdDiagram");
    auto *progress = CalibrationNamedLayout<QHBoxLayout>("horizontalLayoutProgress");
    m_btnPdAcquisition = CalibrationFlatButton(m_pagePdCalibration, "btnPdAcquisition",
                                               ":/Pellwick/Resources/calibration.png", true);
    auto *pdError = CalibrationNamedLayout<QHBoxLayout>("horizontalLayoutPdError");
    pdError->setContentsMargins(6, -1, -1, -1);

    // Icon, text and progress bar share one parent widget, so onSequenceStatusChanged can show or
    // hide them together.
    m_wError = new QWidget(m_pagePdCalibration);
    m_wError->setObjectName(QStringLiteral("wError"));
    auto *errorLayout = new QHBoxLayout(m_wError);
    errorLayout->setObjectName(QStringLiteral("horizontalLayout"));
    errorLayout->setContentsMargins(0, 3, 0, 3);
    m_lblCalibrationIcon = new QLabel(m_wError);
    m_lblCalibrationIcon->setObjectName(QStringLiteral("lblCalibrationIcon"));
    m_lblCalibrationIcon->setFixedSize(30, 30);
    m_lblCalibrationIcon->setMargin(3);
    m_lblCalibrationStatus = new QLabel(m_wError);
    m_lblCalibrationStatus->setObjectName(QStringLiteral("lblCalibrationStatus"));
    QFont statusFont = m_lblCalibrationStatus->font();
    statusFont.setPointSize(10);
    m_lblCalibrationStatus->setFont(statusFont);
    m_lblCalibrationStatus->setWordWrap(true);
    m_pbCalibrationProgress = new QProgressBar(m_wError);
    m_pbCalibrationProgress->setObjectName(QStringLiteral("pbCalibrationProgress"));
    m_pbCalibrationProgress->setFixedHeight(20);
    m_pbCalibrationProgress->setValue(0);
    m_pbCalibrationProgress->setTextVisible(false);
    errorLayout->addWidget(m_lblCalibrationIcon);
    errorLayout->addWidget(m_lblCalibrationStatus);
    errorLayout->addWidget(m_pbCalibrationProgress);
    errorLayout->setStretch(1, 1);
    pdError->addWidget(m_wError);

    m_lblPdSaveNote = CalibrationNoteLabel(m_pagePdCalibration, "lblPdSaveNote");
    m_btnSavePdCalibration = CalibrationFlatButton(m_pagePdCalibration, "btnSavePdCalibration",
                                                   ":/Pellwick/Resources/save.png", false);
    progress->addWidget(m_btnPdAcquisition);
    progress->addLayout(pdError);
    progress->addWidget(m_lblPdSaveNote);
    progress->addWidget(m_btnSavePdCalibration);
    // As on the TDR page, index 2 is the save note. It takes the spare width and keeps the Save
    // button at the right edge.
    progress->setStretch(2, 1);
    verticalLayout2->addLayout(m_verticalLayoutPdDiagram);
    verticalLayout2->addLayout(progress);
    verticalLayout2->setStretch(0, 1);
    connect(m_btnSavePdCalibration, &QPushButton::clicked, this,
            &Calibration::on_btnSavePdCalibration_clicked);
    return m_pagePdCalibration;
}

// Creates a child element through the layout factory. The child gets a copy of this orientation
// with emptied options, so that options meant for the calibration element are not applied to it.
// Callers test the result for null and then leave the place empty.
QWidget *Calibration::createPlacedElement(const QString &identifier) const
{
    Shared::Layout::Orientation placed = getOrientation();
    placed.specificationElement.setOptions(QJsonObject());
    placed.elementName = identifier;
    return Shared::Layout::GetModuleLayoutElementsFactory().createProduct(identifier, getContext(),
                                                                          placed);
}

// Fills the TDR page and must follow setupUi, whose layouts and buttons it uses. Its diagram
// reports saturation but is not connected to onCalibrationStatusChanged, so m_calibrationShown is
// not set from here.
void Calibration::setupTdrCalibrationPage()
{
    // The TDR parts are placed by identifier, as a layout file places them.
    if (QWidget *control = createPlacedElement(QStringLiteral("TDRControl")))
        m_verticalLayoutTdrControls->addWidget(control);
    if (QWidget *options = createPlacedElement(QStringLiteral("TDROptions")))
        m_verticalLayoutTdrOptions->addWidget(options);
    auto *diagram = new Widgets::TdrDiagram(getContext(), getDeviceIdentification());
    connect(diagram, &Widgets::TdrDiagram::saturationChanged, this,
            &Calibration::onSaturationChanged);
    m_verticalLayoutTdrDiagram->addWidget(diagram);
    connect(m_btnAcquisition, &QPushButton::clicked, this, &Calibration::onAcquisitionClicked);

    // The path is built with "%1" as its last part, which arg() then replaces with the value's
    // name.
    const QString showOptions =
        Widgets::Frame::getDeviceContextPath(*this, Shared::GuiContexts::Modules, "tdr", "%1")
            .arg(QStringLiteral("tdr_show_options"));
    addBinding(QStringLiteral("tdr_show_options"), showOptions);
    m_tbOptionsCollapse->setChecked(Widgets::Frame::ReadValue(showOptions).toBool());
    // The starting state is read from the response context, while the binding added by the
    // constructor follows the request context.
    m_btnAcquisition->setChecked(readResponseStartAcquisition());

    auto *buttons = new Widgets::CableModificationButtons(getContext(), getDeviceIdentification());
    connect(buttons, &Widgets::CableModificationButtons::tdrCalibrationSaved, this,
            &Calibration::onTdrCalibrationSaved);
    m_horizontalLayoutCableModifications->addWidget(buttons);
    // The shared pointer keeps the calculator alive for as long as this element holds it, and its
    // deleter passes the deletion to the event loop.
    m_calculator = std::shared_ptr<::Analysis::Calculators::DacLiveCableStructureCalculator>(
        new ::Analysis::Calculators::DacLiveCableStructureCalculator(
            getContext(), getDeviceIdentification(), nullptr),
        [](QObject *calculator) { calculator->deleteLater(); });
}

// Fills the PD page, the counterpart of setupTdrCalibrationPage. The input selection is created
// only here. This diagram also reports the calibration status, without which the Save button is
// not enabled.
void Calibration::setupPdCalibrationPage()
{
    Shared::Layout::Orientation input = getOrientation();
    input.elementName = QStringLiteral("CalibrationInputSelection");
    m_verticalLayoutCalibrationInput->addWidget(new CalibrationInputSelection(getContext(), input));

    auto *diagram = new Widgets::PdCalibrationDiagram(getContext(), getDeviceIdentification());
    connect(diagram, &Widgets::PdCalibrationDiagram::saturationChanged, this,
            &Calibration::onSaturationChanged);
    connect(diagram, &Widgets::PdCalibrationDiagram::calibrationStatusChanged, this,
            &Calibration::onCalibrationStatusChanged);
    m_verticalLayoutPdDiagram->addWidget(diagram);
    connect(m_btnPdAcquisition, &QPushButton::clicked, this, &Calibration::onAcquisitionClicked);
    m_btnPdAcquisition->setChecked(readResponseStartAcquisition());
}

// The one way in for bindings of this class, so they share the same options. The key is what
// onBindingChanged receives as boundValue and what setValue expects, so the three must use the
// same string.
bool Calibration::addBinding(const QString &key, const QString &path)
{
    return m_bindings->addNewBinding(key, path, QVariant(), true, true, false);
}

// A value that is not there yet reads as an invalid QVariant, which toBool turns into false, so
// the button starts unchecked.
bool Calibration::readResponseStartAcquisition() const
{
    return Widgets::Frame::ReadValue(Widgets::Frame::getResponseContextPath(
                                         *this, Shared::GuiContexts::Modules, "start_acquisition"))
        .toBool();
}

void Calibration::setSaveNote(QLabel *label, const QDateTime &timestamp)
{
    label->setText(tr("Calibration Saved: %1")
                       .arg(Utilities::Conversion::TimeValueConverter::
                                ConvertDateTimeToStringWithTextDateFormat(
                                    timestamp, QStringLiteral("HH:mm:ss"))));
}

// The note stays until the next click on an acquisition button or until the texts are translated
// again, both of which clear it.
void Calibration::onTdrCalibrationSaved(QDateTime timestamp)
{
    setSaveNote(m_lblTdrSaveNote, timestamp);
}

void Calibration::on_tbOptionsCollapse_clicked(bool checked)
{
    m_bindings->setValue<bool>(QStringLiteral("tdr_show_options"), checked);
}

// boundValue carries the key given to addBinding, and other keys are ignored. The buttons are set
// with setChecked, which does not emit clicked, so an update does not come back as a new request.
void Calibration::onBindingChanged(QVariant boundValue, QString, QVariant newValue)
{
    const QString key = boundValue.toString();
    if (key == QLatin1String("tdr_show_options")) {
        m_tbOptionsCollapse->setChecked(newValue.toBool());
    } else if (key == QLatin1String("start_acquisition")) {
        m_btnAcquisition->setChecked(newValue.toBool());
        m_btnPdAcquisition->setChecked(newValue.toBool());
    } else if (key == QLatin1String("calibration_sequence_status")) {
        // The new value itself is not used. The notification is just an occasion to evaluate the
        // stored status and saturation again.
        onSequenceStatusChanged();
    }
}

// Serves the buttons of both pages, hence both save notes are cleared, on stopping as well as on
// starting.
void Calibration::onAcquisitionClicked(bool checked)
{
    m_bindings->setValue<bool>(QStringLiteral("start_acquisition"), checked);
    // A new run locks Save until the next report makes onSequenceStatusChanged decide afresh.
    if (checked)
        m_btnSavePdCalibration->setEnabled(false);
    m_lblPdSaveNote->clear();
    m_lblTdrSaveNote->clear();
}

// Derives the whole warning area from the stored members, so it can be called in any order and any
// number of times. With no warning, icon and text keep their old content, which does not matter
// because their parent is hidden.
void Calibration::onSequenceStatusChanged()
{
    const bool warning = m_calibrationStatus == CommonDRELM::NotCalibrated;
    if (warning) {
        QString message = tr("Could not find stable calibration signal!");
        // The saturation limits are tested first because they tell the operator which way to
        // change the gain. A saturation exactly on a limit counts as within the range and gets the
        // general message.
        if (m_saturation < MinimumSaturation)
            message = tr("Saturation must be greater than %1 %. Please select higher gain!")
                          .arg(QString::number(MinimumSaturation));
        else if (m_saturation > MaximumSaturation)
            message = tr("Saturation must be smaller than %1 %. Please select lower gain!")
                          .arg(QString::number(MaximumSaturation));
        m_lblCalibrationIcon->setPixmap(
            QIcon(QStringLiteral(":/Pellwick/Resources/warning_big.png")).pixmap(24, 24));
        m_lblCalibrationStatus->setText(message);
        m_pbCalibrationProgress->hide();
    }
    // Nothing to save until the diagram has shown a live calibration.
    m_btnSavePdCalibration->setEnabled(!warning && m_calibrationShown);
    m_wError->setVisible(warning);
}

// Stored before the evaluation, so a warning already on show switches to the text that fits the
// new saturation.
void Calibration::onSaturationChanged(double saturation)
{
    m_saturation = saturation;
    onSequenceStatusChanged();
}

void Calibration::onCalibrationStatusChanged(CommonDRELM::CalibrationStatus calibrationStatus)
{
    m_calibrationStatus = int(calibrationStatus);
    // Set by the first report, whatever status it carries. A report of NotCalibrated still does
    // not enable Save, because the warning blocks it.
    m_calibrationShown = true;
    onSequenceStatusChanged();
}

void Calibration::retranslateUi()
{
    setWindowTitle(CalibrationFormText("Form"));
    m_btnAcquisition->setText(CalibrationFormText("Data Acquisition"));
    m_tbOptionsCollapse->setText(CalibrationFormText("Show Options"));
    m_tbOptionsCollapse->setToolTip(CalibrationFormText("Click here to toggle the TDR options."));
    m_btnPdAcquisition->setText(CalibrationFormText("Calibration"));
    m_btnSavePdCalibration->setText(CalibrationFormText("Save"));
    m_labelUnknownCalibrationWarning->setText(
        CalibrationFormText("Unknown calibration mode detected. No calibration possible!"));
    // The style name passes through the translation lookup like a caption. translate() returns the
    // source text when there is no entry, so the property gets this name unless a translation
    // replaces it.
    const QString iconStyle = CalibrationFormText("flat24IconStyle");
    for (QPushButton *button :
         {m_btnAcquisition, m_tbOptionsCollapse, m_btnPdAcquisition, m_btnSavePdCalibration})
        button->setProperty("subStyle", iconStyle);
    m_pbCalibrationProgress->setProperty("subStyle", CalibrationFormText("flat"));
    m_pbCalibrationProgress->setFormat(QString());
    // Clears texts that may be in the previous language. The call below must come after this loop,
    // because it writes the warning's icon and text again; the save notes are not rebuilt.
    for (QLabel *label :
         {m_lblTdrSaveNote, m_lblCalibrationIcon, m_lblCalibrationStatus, m_lblPdSaveNote})
        label->clear();
    onSequenceStatusChanged();
}

} // namespace LayoutElements
