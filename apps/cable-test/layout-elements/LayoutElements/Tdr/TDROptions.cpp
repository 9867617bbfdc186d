/*
 * Builds a panel of numeric edits, check boxes and a colour selector and ties them to
 * configuration attributes. The constructor fixes the order: setupUi creates the widgets,
 * retranslateUi fills in the texts, connectSlotsByName attaches the reset slot, and the mappers,
 * notification handlers, bindColor and bindEdits then work on the finished widgets. Visibility and
 * colour come back from the configuration through notification wrappers whose handlers hold
 * QPointers. The colour travels both ways, so both directions check for an unchanged value before
 * acting. A change of the trigger level also moves the upper limit of the reflection level.
 */
#include "TDROptions.h"

#include <DacUtils/DeletedLater.h>
#include <Widgets/DeviceElementFrame.h>
#include <Widgets/Tdr/TdrFigures.h>

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/AttributeWrapper.h>
#include <Utilities/CheckBoxToAttributeMapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>
#include <Utilities/ScopedSignalBlocker.h>
#include <Utilities/Widgets/NumericLineEdit.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QtColorWidgets/color_selector.hpp>

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace LayoutElements {

namespace {

// A namespace-scope constant, so the registration happens during static initialisation, before any
// code asks for the element by this name.
const Shared::Layout::LayoutElementSelfRegistration<TDROptions>
    TDROptionsRegistration({QStringLiteral("TDROptions")});

// Qt reads eight hex digits as #AARRGGBB: alpha 0x34 (52 of 255, about a fifth opaque), red 0x60,
// green 0xa9, blue 0xdc. The reset slot applies it.
const char *const cTdrOptionsDefaultColor = "#3460a9dc";

QLabel *TdrOptionsCaption(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // The font is copied, changed and set again because QLabel hands out its font as a constant
    // reference.
    QFont font = label->font();
    font.setWeight(QFont::Bold);
    label->setFont(font);
    label->setWordWrap(false);
    return label;
}

// A topMargin below zero leaves the margins untouched. From zero up just the top one is fixed,
// since -1 on the other sides means "not set" to a Qt layout. The layout has no parent yet; the
// caller's addLayout gives it one.
QVBoxLayout *TdrOptionsGroup(const char *name, const int &topMargin)
{
    auto *layout = new QVBoxLayout();
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(2);
    if (topMargin >= 0)
        layout->setContentsMargins(-1, topMargin, -1, -1);
    return layout;
}

Utilities::Widgets::NumericLineEdit *TdrOptionsEdit(QWidget *parent, const char *name)
{
    auto *edit = new Utilities::Widgets::NumericLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

// The order of the body matters: the widget members are null until setupUi has run, and
// connectSlotsByName finds children by the object names given there.
TDROptions::TDROptions(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                       const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
{
    const QString showPath = Widgets::Tdr::TdrAttributePath(*this, "tdr_show_options");
    m_showOptions =
        DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(showPath, true, false);
    m_advancedOptions = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
        Widgets::Tdr::TdrAttributePath(*this, "tdr_enable_advanced_options"), true, false);

    setupUi();
    retranslateUi();
    QMetaObject::connectSlotsByName(this);

    m_cbManualReflectionLevel->setChecked(false);
    // The box is never offered to the user, yet it stays in use: its mapper sets it from the
    // attribute, and the reset slot unchecks it and emits its clicked signal.
    m_cbAdvancedOptions->hide();
    m_widgetAdvancedOptions->setVisible(m_cbAdvancedOptions->isChecked());

    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    const QString groupPath =
        Widgets::Frame::getDeviceContextPath(*this, Shared::GuiContexts::Modules, "tdr");
    using Mapper = Utilities::CheckBoxToAttributeMapper;
    // These two boxes write their state to the attribute; the third mapper runs the other way and
    // lets the attribute set the box.
    new Mapper(m_cbManualReflectionLevel, appConfig, m_cbManualReflectionLevel, groupPath,
               QStringLiteral("tdr_manual_reflection_selection"), false, Mapper::WidgetToAttribute);
    new Mapper(m_cbSignalInversion, appConfig, m_cbSignalInversion, groupPath,
               QStringLiteral("tdr_invert_signal_selection"), false, Mapper::WidgetToAttribute);
    new Mapper(m_cbAdvancedOptions, appConfig, m_cbAdvancedOptions, groupPath,
               QStringLiteral("tdr_enable_advanced_options"), false, Mapper::AttributeToWidget);

    // A notification may arrive when the widget is already destroyed. The QPointer is null by then
    // and the handler does nothing, where a captured raw pointer would dangle.
    const QPointer<QWidget> advanced(m_widgetAdvancedOptions);
    m_advancedOptions->connectUpdateHandler<bool>([advanced](const bool &on) {
        if (advanced)
            advanced->setVisible(on);
    });
    // Activated after its handler is connected, so no update meets a wrapper without a handler.
    m_advancedOptions->setActive(true);

    // Reads the state once for the start; later changes come through the handler below. An invalid
    // QVariant converts to false, which leaves the frame hidden. The frame is hidden, not the
    // panel itself.
    m_fContainer->setVisible(Widgets::Frame::ReadValue(showPath).toBool());
    const QPointer<QFrame> container(m_fContainer);
    m_showOptions->connectUpdateHandler<bool>([container](const bool &show) {
        if (container)
            container->setVisible(show);
    });
    m_showOptions->setActive(true);

    bindColor();
    bindEdits();
    // Follows bindEdits, which initialises the edit. The figure is the same one the reset slot
    // uses.
    m_wDetectionRange->setValue<int>(50);
    // Connected after bindEdits, so the slot runs for text changes from here on, when the
    // reflection edit it adjusts is initialised too.
    connect(m_wTriggerLevel, &Utilities::Widgets::NumericLineEdit::textChanged, this,
            &TDROptions::onTriggerLevelTextChanged);
}

TDROptions::~TDROptions() = default;

QString TDROptions::ColorText(const QColor &color)
{
    // HexArgb keeps the alpha channel, which the default format of name() drops. Red 96, green
    // 169, blue 220 with alpha 52 becomes "#3460a9dc".
    return color.name(QColor::HexArgb);
}

// Creates the whole widget tree. Ownership lies with the Qt parents, so the member pointers are
// plain observers and need no delete.
void TDROptions::setupUi()
{
    // A name given to the panel earlier is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TDROptions"));
    resize(181, 297);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_fContainer = new QFrame(this);
    m_fContainer->setObjectName(QStringLiteral("fContainer"));
    m_fContainer->setFrameShape(QFrame::StyledPanel);
    m_fContainer->setFrameShadow(QFrame::Raised);
    verticalLayout->addWidget(m_fContainer);
    auto *content = new QVBoxLayout(m_fContainer);
    content->setObjectName(QStringLiteral("verticalLayout_2"));
    content->setContentsMargins(0, 0, 0, 0);

    // Builds one caption-over-edit block and appends it to the content. The pointers are taken by
    // reference so that the call fills in the members: the first call below sets
    // m_lblAverageDepthCaption and m_wAverageDepth.
    const auto addGroup = [&](const char *name, const int &topMargin, QLabel *&caption,
                              const char *captionName, Utilities::Widgets::NumericLineEdit *&edit,
                              const char *editName) {
        QVBoxLayout *group = TdrOptionsGroup(name, topMargin);
        caption = TdrOptionsCaption(m_fContainer, captionName);
        edit = TdrOptionsEdit(m_fContainer, editName);
        group->addWidget(caption);
        group->addWidget(edit);
        content->addLayout(group);
    };
    addGroup("verticalLayoutAverageDepth", -1, m_lblAverageDepthCaption, "lblAverageDepthCaption",
             m_wAverageDepth, "wAverageDepth");
    addGroup("verticalLayoutTriggerLevel", -1, m_lblTriggerLevelCaption, "lblTriggerLevelCaption",
             m_wTriggerLevel, "wTriggerLevel");
    addGroup("verticalLayoutRelfectionLevel", 0, m_lblReflectionLevelCaption,
             "lblReflectionLevelCaption", m_wReflectionLevel, "wReflectionLevel");

    // Starts from the panel's own font, so family and size match and the weight alone differs.
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    m_cbManualReflectionLevel = new QCheckBox(m_fContainer);
    m_cbManualReflectionLevel->setObjectName(QStringLiteral("cbManualReflectionLevel"));
    m_cbManualReflectionLevel->setFont(bold);
    content->addWidget(m_cbManualReflectionLevel);
    m_cbSignalInversion = new QCheckBox(m_fContainer);
    m_cbSignalInversion->setObjectName(QStringLiteral("cbSignalInversion"));
    m_cbSignalInversion->setFont(bold);
    content->addWidget(m_cbSignalInversion);

    QVBoxLayout *advancedLayout = TdrOptionsGroup("verticalLayoutAdvanced", 0);
    m_cbAdvancedOptions = new QCheckBox(m_fContainer);
    m_cbAdvancedOptions->setObjectName(QStringLiteral("cbAdvancedOptions"));
    advancedLayout->addWidget(m_cbAdvancedOptions);
    // Groups the detection range and its colour under one widget, so a single setVisible call
    // shows or hides all of it.
    m_widgetAdvancedOptions = new QWidget(m_fContainer);
    m_widgetAdvancedOptions->setObjectName(QStringLiteral("widgetAdvancedOptions"));
    auto *advancedOptions = new QVBoxLayout(m_widgetAdvancedOptions);
    advancedOptions->setObjectName(QStringLiteral("verticalLayoutAdvancedOptions"));
    advancedOptions->setSpacing(2);
    advancedOptions->setContentsMargins(0, 0, 0, 0);
    m_lblDetectionRangeCaption =
        TdrOptionsCaption(m_widgetAdvancedOptions, "lblDetectionRangeCaption");
    m_wDetectionRange = TdrOptionsEdit(m_widgetAdvancedOptions, "wDetectionRange");
    m_lblDetectionRangeColor = TdrOptionsCaption(m_widgetAdvancedOptions, "lblDetectionRangeColor");
    m_detectionRangeColor = new color_widgets::ColorSelector(m_widgetAdvancedOptions);
    m_detectionRangeColor->setObjectName(QStringLiteral("detectionRangeColor"));
    m_detectionRangeColor->setMinimumSize(0, 15);
    advancedOptions->addWidget(m_lblDetectionRangeCaption);
    advancedOptions->addWidget(m_wDetectionRange);
    advancedOptions->addWidget(m_lblDetectionRangeColor);
    advancedOptions->addWidget(m_detectionRangeColor);
    advancedLayout->addWidget(m_widgetAdvancedOptions);
    content->addLayout(advancedLayout);

    // The vertically expanding spacer takes the spare height and keeps the reset button at the
    // bottom. The layout owns the item.
    content->addItem(new QSpacerItem(20, 58, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_pbResetToDefaults = new QPushButton(m_fContainer);
    // connectSlotsByName matches this name with on_pbResetToDefaults_clicked. Renaming one without
    // the other disconnects the button.
    m_pbResetToDefaults->setObjectName(QStringLiteral("pbResetToDefaults"));
    m_pbResetToDefaults->setFlat(true);
    m_pbResetToDefaults->setIcon(QIcon(QStringLiteral(":/Pellwick/Resources/button_default.png")));
    m_pbResetToDefaults->setIconSize(QSize(24, 24));
    content->addWidget(m_pbResetToDefaults);

    // QCheckBox emits clicked for a click or an explicit emit, not for setChecked. A box set from
    // code therefore does not switch the section through this connection; changes of the attribute
    // do so through the handler in the constructor.
    connect(m_cbAdvancedOptions, &QCheckBox::clicked, m_widgetAdvancedOptions,
            &QWidget::setVisible);
}

// Loads the stored colour first, then listens for changes from the configuration, and connects the
// selector's own signal last. Because of that order the initial setColor is not written back.
void TDROptions::bindColor()
{
    const QString path = Widgets::Tdr::TdrAttributePath(*this, "tdr_detection_range_color");
    m_color =
        std::make_shared<Utilities::AttributeWrapper>(path, Bramlet::Notification::AnyUpdatePoint);
    m_colorNotification =
        DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(path, true, false);
    // Without a valid attribute, or with a text that is no colour, the QColor is invalid and the
    // selector keeps the colour it has.
    const QColor stored(m_color->isValid() ? m_color->getValue<QString>() : QString());
    if (stored.isValid())
        m_detectionRangeColor->setColor(stored);
    const QPointer<color_widgets::ColorSelector> selector(m_detectionRangeColor);
    m_colorNotification->connectUpdateHandler<QString>([selector](const QString &text) {
        const QColor color(text);
        // Three cases end here: the selector is gone, the text is not a colour, or the selector
        // shows that colour already. The last one ends the round trip started by the selector's
        // own write.
        if (!selector || !color.isValid() || color == selector->color())
            return;
        // Without the blocker setColor could emit colorChanged, and the value just received would
        // be sent towards the attribute again.
        const Utilities::ScopedSignalBlocker blocker(selector.data());
        selector->setColor(color);
    });
    m_colorNotification->setActive(true);

    // findChildren searches the selector's whole subtree as it stands now. Buttons created later
    // do not get these properties.
    for (QPushButton *button : m_detectionRangeColor->findChildren<QPushButton *>()) {
        button->setProperty("subStyle", QStringLiteral("defaultButton"));
        button->setFlat(true);
    }
    for (QAbstractSpinBox *box : m_detectionRangeColor->findChildren<QAbstractSpinBox *>())
        box->setProperty("expanded", true);
    // The dialog keeps its standard buttons only. A button taken out of its box loses its parent
    // and would outlive the panel, so it is deleted (the box forgets it as it goes).
    for (QDialogButtonBox *box : m_detectionRangeColor->findChildren<QDialogButtonBox *>()) {
        // buttons() returns its own list, so a button deleted here does not disturb the loop, even
        // though the box drops it.
        for (QAbstractButton *button : box->buttons()) {
            // standardButton() answers NoButton for a button that was added as a custom one.
            if (box->standardButton(button) == QDialogButtonBox::NoButton)
                delete button;
        }
    }

    // The lambda shares ownership of the wrapper, and the connection ends with the panel, its
    // context object.
    connect(m_detectionRangeColor, &color_widgets::ColorSelector::colorChanged, this,
            [wrapper = m_color](const QColor &color) {
                const QString text = ColorText(color);
                // Compares text, not colours. A stored "#3460A9DC" differs from "#3460a9dc" and is
                // rewritten once in lower case; an equal text causes no write and so no further
                // notification.
                if (wrapper->getValue<QString>() != text)
                    wrapper->setValue<QString>(text);
            });
}

// Ties each edit to its attribute. Three of them share a context with "tdr" added for the Modules
// type; the trigger level uses the plain request and response contexts instead.
void TDROptions::bindEdits()
{
    const auto tdrContext = std::make_shared<Shared::GuiContexts::SuffixedGuiContexts>(
        getDeviceContext(), QMap<Shared::GuiContexts::Type, QStringList>{
                                {Shared::GuiContexts::Modules, {QStringLiteral("tdr")}}});
    const auto decimal = [](const int &value) { return QString::number(value); };
    m_wAverageDepth->initialize<int>(tdrContext, tdrContext, Shared::GuiContexts::Modules,
                                     QStringLiteral("tdr_average_depth"), 1, 1, 1, 100, decimal);
    m_wTriggerLevel->initialize<int>(getRequestContext(), getResponseContext(),
                                     Shared::GuiContexts::Modules, QStringLiteral("trigger_level"),
                                     1, 1, 1, 100, decimal);
    // Works in double with one decimal place, so 1 is shown as "1.0" and 2.5 as "2.5". The other
    // edits hold whole numbers.
    m_wReflectionLevel->initialize<double>(
        tdrContext, tdrContext, Shared::GuiContexts::Modules,
        QStringLiteral("tdr_reflection_level"), 0.1, 0.1, 0.1, 100.0,
        [](const double &value) { return QString::number(value, 'f', 1); });
    m_wDetectionRange->initialize<int>(tdrContext, tdrContext, Shared::GuiContexts::Modules,
                                       QStringLiteral("tdr_detection_range"), 1, 1, 10, 90,
                                       decimal);
}

// Keeps the reflection level at no more than half the trigger level. A trigger level of 10 gives a
// maximum of 5.0, and 5 gives 2.5, which is why the value is read as double.
void TDROptions::onTriggerLevelTextChanged()
{
    m_wReflectionLevel->setMaximum<double>(m_wTriggerLevel->getValue<double>() / 2.0);
}

// Runs through connectSlotsByName, with no explicit connect. Manual reflection selection and
// signal inversion keep their state.
void TDROptions::on_pbResetToDefaults_clicked()
{
    m_wAverageDepth->setValue<int>(10);
    // Comes before the reflection level. At an old trigger level of 1 the maximum is 0.5 and 1.0
    // would not fit; the change to 10 raises it to 5.0 first.
    m_wTriggerLevel->setValue<int>(10);
    m_wReflectionLevel->setValue<double>(1.0);
    m_wDetectionRange->setValue<int>(50);
    // Signals stay unblocked here, unlike in the notification handler, so that a colorChanged from
    // the selector reaches the attribute.
    m_detectionRangeColor->setColor(QColor(QLatin1String(cTdrOptionsDefaultColor)));
    m_cbAdvancedOptions->setChecked(false);
    // setChecked does not emit clicked, so it is emitted by hand; the connection made in setupUi
    // then hides the advanced section.
    Q_EMIT m_cbAdvancedOptions->clicked(false);
}

// Needs the widgets from setupUi.
void TDROptions::retranslateUi()
{
    // Looks texts up under the context "TDROptions". QObject's own tr would use the class name
    // with its namespace, and translations filed under the short name would not be found.
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("TDROptions", text);
    };
    m_lblAverageDepthCaption->setText(tr("Average Depth:"));
    // The entity is a non-breaking space, which keeps the unit on the same line as the caption.
    m_lblTriggerLevelCaption->setText(
        tr("<html><head/><body><p>Trigger Level&#160;[%]:</p></body></html>"));
    m_lblReflectionLevelCaption->setText(
        tr("<html><head/><body><p>Reflection Level&#160;[%]:</p></body></html>"));
    m_cbManualReflectionLevel->setText(tr("Manual Reflection Selection"));
    m_cbSignalInversion->setText(tr("Invert Signal"));
    m_cbAdvancedOptions->setText(tr("Advanced Options"));
    m_lblDetectionRangeCaption->setText(
        tr("<html><head/><body><p>Detection Range&#160;[%]:</p></body></html>"));
    m_lblDetectionRangeColor->setText(tr("Detection Range Color:"));
    m_pbResetToDefaults->setText(tr("Reset to Defaults"));
    m_pbResetToDefaults->setProperty("subStyle", tr("flat24IconStyle"));
}

} // namespace LayoutElements
