/*
 * Builds an operator panel in code and keeps its distance and delay readings up to date. The
 * constructor creates the widgets, sets their texts and connects slots by name; initializeUi()
 * then binds the inputs to attributes, presets the velocity, fills the menus and starts a timer.
 * On each tick the panel reads the current sample count and converts it with the sample frequency
 * and the velocity in the edit field, so a new velocity shows at the next tick. The external input
 * is requested on one path and displayed from another, so the box can follow what is reported
 * back.
 */
#include "TDRControl.h"

#include <Analysis/utils/EntryTypeAccess.h>
#include <DacUtils/DeletedLater.h>
#include <Widgets/DeviceElementFrame.h>
#include <Widgets/Tdr/TdrFigures.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/AttributeWrapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/DataEntryMonitor.h>
#include <Utilities/NotificationWrapper.h>
#include <Utilities/ScopedSignalBlocker.h>
#include <Utilities/Widgets/NumericLineEdit.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace LayoutElements {

namespace {

// Constructed during static initialisation, so the panel is registered under this name without an
// explicit call.
const Shared::Layout::LayoutElementSelfRegistration<TDRControl>
    TDRControlRegistration({QStringLiteral("TDRControl")});

// Keys of the dynamic properties that carry the number of a menu entry. buildMenus() writes them
// and the two triggered slots read them, so both sides must use the same key.
const char *const cTdrControlLengthProperty = "l";
const char *const cTdrControlVelocityProperty = "v";
// 250 ms gives four refreshes a second.
constexpr int cTdrControlDisplayIntervalMs = 250;

// A pointSize of 0 keeps the size the label already has; the weight is applied in either case.
QLabel *TdrControlLabel(QWidget *parent, const char *name, const int &pointSize, const int &weight)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Works on a copy, since a widget takes a font change only through setFont().
    QFont font = label->font();
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setWeight(weight);
    label->setFont(font);
    return label;
}

// With MenuButtonPopup the menu opens from the arrow part of the button. The menu itself is
// attached later, in buildMenus().
QToolButton *TdrControlToolButton(QWidget *parent, const char *name, const char *icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(45, 30);
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    return button;
}

} // namespace

TDRControl::TDRControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                       const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
{
    // The order matters: retranslateUi() dereferences the widgets made by setupUi(), and
    // connectSlotsByName() finds the check box only once it is a child with its object name set.
    setupUi();
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

TDRControl::~TDRControl() = default;

void TDRControl::setupUi()
{
    // A name given before this point is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TDRControl"));
    resize(669, 213);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    // Created without a parent; addLayout() at the end hands it to the vertical layout, which then
    // owns it.
    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));

    m_lblDistanceCaption = TdrControlLabel(this, "lblDistanceCaption", 14, QFont::Bold);
    m_lblDistanceCaptionTime = TdrControlLabel(this, "lblDistanceCaptionTime", 14, QFont::Bold);
    m_lblDistance = TdrControlLabel(this, "lblDistance", 24, QFont::Normal);
    m_lblDistanceTime = TdrControlLabel(this, "lblDistanceTime", 24, QFont::Normal);
    m_lblEstimatedLength = TdrControlLabel(this, "lblEstimatedLength", 0, QFont::Bold);
    m_lblVelocityCaption = TdrControlLabel(this, "lblVelocityCaption", 0, QFont::Bold);

    m_wEstimatedLength = new Utilities::Widgets::NumericLineEdit(this);
    m_wEstimatedLength->setObjectName(QStringLiteral("wEstimatedLength"));
    m_wEstimatedLength->setMinimumHeight(30);
    m_tbPredefinedLengthValues =
        TdrControlToolButton(this, "tbPredefinedLengthValues", ":/Pellwick/Resources/ruler.png");
    auto *lengthLayout = new QHBoxLayout();
    lengthLayout->setObjectName(QStringLiteral("horizontalLayoutLength"));
    // The -1 leaves the top and bottom margins unset, while left and right are fixed at 0.
    lengthLayout->setContentsMargins(0, -1, 0, -1);
    lengthLayout->addWidget(m_wEstimatedLength);
    lengthLayout->addWidget(m_tbPredefinedLengthValues);

    m_wVelocity = new Utilities::Widgets::NumericLineEdit(this);
    m_wVelocity->setObjectName(QStringLiteral("wVelocity"));
    m_wVelocity->setMinimumHeight(30);
    m_tbPredefinedVelocityValues = TdrControlToolButton(this, "tbPredefinedVelocityValues",
                                                        ":/Pellwick/Resources/speedometer.png");
    auto *velocityLayout = new QHBoxLayout();
    velocityLayout->setObjectName(QStringLiteral("horizontalLayoutVelocitoy"));
    velocityLayout->setContentsMargins(0, -1, 0, -1);
    velocityLayout->addWidget(m_wVelocity);
    velocityLayout->addWidget(m_tbPredefinedVelocityValues);

    m_chkExternCSelection = new QCheckBox(this);
    // The slot on_chkExternCSelection_clicked() is matched against this name, so the two must be
    // changed together.
    m_chkExternCSelection->setObjectName(QStringLiteral("chkExternCSelection"));
    QFont bold = m_chkExternCSelection->font();
    bold.setWeight(QFont::Bold);
    m_chkExternCSelection->setFont(bold);

    // Columns 0 and 2 hold the distance and delay, each with its caption in row 0 and its value in
    // row 1. Columns 4 and 5 hold the captions and inputs. The stretching spacers in columns 1 and
    // 3 span both rows, and the check box spans columns 4 and 5 in row 2.
    grid->addWidget(m_lblDistanceCaption, 0, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1, 2,
                  1);
    grid->addWidget(m_lblDistanceCaptionTime, 0, 2);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3, 2,
                  1);
    grid->addWidget(m_lblEstimatedLength, 0, 4);
    grid->addLayout(lengthLayout, 0, 5);
    grid->addWidget(m_lblDistance, 1, 0);
    grid->addWidget(m_lblDistanceTime, 1, 2);
    grid->addWidget(m_lblVelocityCaption, 1, 4);
    grid->addLayout(velocityLayout, 1, 5);
    grid->addWidget(m_chkExternCSelection, 2, 4, 1, 2);
    verticalLayout->addLayout(grid);
    // Takes up the spare height, so the grid stays at the top.
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

// Meant to run once per panel: a second call would build further menus and connect the timer
// again, giving two updates per tick. The velocity field is bound before its preset is written,
// and the timer starts last, when everything its slot reads is in place.
void TDRControl::initializeUi()
{
    bindExternInput();

    const auto tdrContext = std::make_shared<Shared::GuiContexts::SuffixedGuiContexts>(
        getDeviceContext(), QMap<Shared::GuiContexts::Type, QStringList>{
                                {Shared::GuiContexts::Modules, {QStringLiteral("tdr")}}});
    m_wEstimatedLength->initialize<int>(tdrContext, tdrContext, Shared::GuiContexts::Modules,
                                        QStringLiteral("tdr_estimated_length"),
                                        QStringLiteral("DrelmTdrDistanceConversion"), false, false,
                                        0, 0);
    m_wVelocity->initialize<double>(
        tdrContext, tdrContext, Shared::GuiContexts::Modules, QStringLiteral("tdr_velocity"),
        QStringLiteral("DrelmTdrVelocityConversion"), false, false, 0.0, 0.0);
    presetVelocityFromCurrentCable();
    buildMenus();

    // Until this is set, onCurrentDisplayUpdate() counts 0 samples.
    m_currentDistance = std::make_shared<Utilities::AttributeWrapper>(
        Widgets::Tdr::TdrAttributePath(*this, "tdr_current_distance"),
        Bramlet::Notification::AnyUpdatePoint);
    connect(&m_displayTimer, &QTimer::timeout, this, &TDRControl::onCurrentDisplayUpdate);
    m_displayTimer.start(cTdrControlDisplayIntervalMs);
}

void TDRControl::bindExternInput()
{
    const bool available =
        Widgets::Frame::ReadValue(
            Widgets::Frame::getResponseContextPath(*this, Shared::GuiContexts::Modules,
                                                   "hardware_status", "extern_input_available"))
            .toBool();
    // Availability is read once, here. Without the input the box stays hidden and m_externInput
    // remains null.
    if (!available) {
        m_chkExternCSelection->hide();
        return;
    }
    // The box shows the response value, whereas a click writes to the request path.
    const QString responsePath = Widgets::Frame::getResponseContextPath(
        *this, Shared::GuiContexts::Modules, "use_extern_c_input");
    m_externInput =
        DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(responsePath, true, false);
    const QPointer<QCheckBox> box(m_chkExternCSelection);
    m_externInput->connectUpdateHandler<bool>([box](const bool &checked) {
        if (!box)
            return;
        // Keeps setChecked() from emitting toggled(), so a reported state does not look like a
        // change made in the panel.
        const Utilities::ScopedSignalBlocker blocker(box.data());
        box->setChecked(checked);
    });
    // Activated before the current value is read below, so a change between the two steps is not
    // missed.
    m_externInput->setActive(true);
    {
        const Utilities::ScopedSignalBlocker blocker(m_chkExternCSelection);
        m_chkExternCSelection->setChecked(Widgets::Frame::ReadValue(responsePath).toBool());
    }
    m_chkExternCSelection->show();
}

// Copies the velocity of the currently selected cable into the edit field. The field is left as it
// is when no cable is selected, the monitor cannot be initialised, the entry is not found or it
// parses to a default cable.
void TDRControl::presetVelocityFromCurrentCable()
{
    using CommonDRELM::Entries::Cable::CableV1;
    const QString current =
        Widgets::Frame::ReadText(Widgets::Tdr::CatalogAttributePath(*this, "cable", "current"));
    Utilities::DataEntryMonitor monitor;
    if (current.isEmpty() ||
        !monitor.initializeEntryMonitor(CableV1::Category(), CommonDRELM::StorageEntryName, {}))
        return;
    const auto element = monitor.getElement(current);
    if (!element)
        return;
    const auto cable = ::Analysis::utils::ParseElementAs<CableV1>(element);
    if (cable.isDefault())
        return;
    double velocity = cable.get(QStringLiteral("Velocity")).toDouble();
    if (velocity == 0.0)
        velocity = 168.0;
    m_wVelocity->setValue<double>(velocity);
}

// Each entry keeps its number as a property, so the slots need not parse the label. The length 500
// gives the text "500 m", the object name "length500" and the property 500.
void TDRControl::buildMenus()
{
    auto *lengthMenu = new QMenu(this);
    for (const int length : {500, 1000, 2000, 5000, 10000}) {
        auto *action = new QAction(QStringLiteral("%1 m").arg(length), this);
        action->setObjectName(QStringLiteral("length%1").arg(length));
        action->setProperty(cTdrControlLengthProperty, length);
        lengthMenu->addAction(action);
    }
    connect(lengthMenu, &QMenu::triggered, this, &TDRControl::onLengthTriggered);
    // setMenu() does not take ownership; the menu belongs to the panel, its parent.
    m_tbPredefinedLengthValues->setMenu(lengthMenu);

    auto *velocityMenu = new QMenu(this);
    for (const double velocity : {145.0, 165.0, 168.0, 180.0, 190.0}) {
        // A double is formatted without trailing zeros, so 145.0 reads "145 m/µs" and the object
        // is named "velocity145".
        auto *action = new QAction(QStringLiteral("%1 m/µs").arg(velocity), this);
        action->setObjectName(QStringLiteral("velocity%1").arg(velocity));
        action->setProperty(cTdrControlVelocityProperty, velocity);
        velocityMenu->addAction(action);
    }
    connect(velocityMenu, &QMenu::triggered, this, &TDRControl::onVelocityTriggered);
    m_tbPredefinedVelocityValues->setMenu(velocityMenu);
}

void TDRControl::onLengthTriggered(QAction *action)
{
    // Goes through the edit field just like typed input, so the attribute bound to the field stays
    // the single place for the value.
    m_wEstimatedLength->setValue<int>(action->property(cTdrControlLengthProperty).toInt());
}

void TDRControl::onVelocityTriggered(QAction *action)
{
    m_wVelocity->setValue<double>(action->property(cTdrControlVelocityProperty).toDouble());
}

// Turns the sample count into the two readings. The delay is samples / frequency in seconds, times
// 1e6 for microseconds: 1000 samples at 100 MHz give 10.00 µs.
void TDRControl::onCurrentDisplayUpdate()
{
    // A missing wrapper or an attribute without a valid value counts as 0 samples.
    const qint64 samples = m_currentDistance && m_currentDistance->isValid()
                               ? m_currentDistance->getValue<qint64>()
                               : 0;
    const double velocity = m_wVelocity->getValue<double>();
    // Taken on every tick: the device reports its frequency some time after it connected.
    const double frequency = Widgets::Tdr::DeviceSampleFrequency(*this);
    // qFuzzyCompare() is relative and does not work against 0, hence the shift by 1.0. With a
    // velocity of zero both readings show 0.
    const bool zeroVelocity = qFuzzyCompare(1.0 + velocity, 1.0);
    const double distance =
        zeroVelocity ? 0.0 : Widgets::Tdr::CableLength(double(samples), frequency, velocity);
    const double delay = zeroVelocity ? 0.0 : double(samples) / frequency * 1e6;
    m_lblDistance->setText(
        QCoreApplication::translate("LayoutElements::TDRControl", "%1 m").arg(distance, 0, 'f', 1));
    m_lblDistanceTime->setText(
        QCoreApplication::translate("LayoutElements::TDRControl", "%1 µs").arg(delay, 0, 'f', 2));
}

// Runs on clicked(), which setChecked() does not emit, so only a click sends a request and a
// reported state never does.
void TDRControl::on_chkExternCSelection_clicked(bool checked)
{
    Widgets::Frame::WriteValue(Widgets::Frame::getRequestContextPath(
                                   *this, Shared::GuiContexts::Modules, "use_extern_c_input"),
                               QVariant(checked));
}

void TDRControl::retranslateUi()
{
    // The lookup context is "TDRControl", while the unit texts in onCurrentDisplayUpdate() use
    // "LayoutElements::TDRControl"; translations have to be filed under the matching one.
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("TDRControl", text);
    };
    m_lblDistanceCaption->setText(tr("Reflection distance:"));
    m_lblDistanceCaptionTime->setText(tr("Reflection delay:"));
    m_lblEstimatedLength->setText(tr("Estimated Length:"));
    m_lblVelocityCaption->setText(tr("Current Velocity:"));
    m_chkExternCSelection->setText(tr("Enable extern C input"));
    // The readings stay empty until the next timer tick fills them, at most about 250 ms later
    // once the timer runs.
    m_lblDistance->clear();
    m_lblDistanceTime->clear();
    m_tbPredefinedLengthValues->setText(QString());
    m_tbPredefinedLengthValues->setToolTip(tr("Select predefined length value"));
    m_tbPredefinedVelocityValues->setText(QString());
    m_tbPredefinedVelocityValues->setToolTip(tr("Select predefined velocity value"));
    for (QToolButton *button : {m_tbPredefinedLengthValues, m_tbPredefinedVelocityValues})
        button->setProperty("subStyle", tr("flat24IconStyle"));
}

} // namespace LayoutElements
