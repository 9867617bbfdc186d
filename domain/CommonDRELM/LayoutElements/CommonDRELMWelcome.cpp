/*
 * Chooses the caption of a heading from the identifier under which the layout created the element.
 * retranslateUi makes the choice from scratch on each call, so calling it after a language change
 * renews the text. One identifier takes its text from the layout's options through
 * retranslateContext, the others use translated literals, and the channel headings insert a name
 * that channelText reads from the configuration.
 */
#include "CommonDRELMWelcome.h"

#include "ui_CommonDRELMWelcome.h"

#include <CommonDRELM/ConfigurationAttributes.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <QCoreApplication>
#include <QLocale>

namespace CommonDRELM::LayoutElements {

namespace {

// Each identifier listed here needs a branch in retranslateUi() or a heading in
// WelcomeChannelHeading(); without one it shows the fallback caption.
const Shared::Layout::LayoutElementSelfRegistration<CommonDRELMWelcome> WelcomeRegistration(
    {QStringLiteral("CommonDRELMWelcome"), QStringLiteral("ConnectionWelcome"),
     QStringLiteral("PDDeviceWelcome"), QStringLiteral("PDDeviceOverviewLabel"),
     QStringLiteral("PDChannelOverviewLabel"), QStringLiteral("PDChannelPhaseResolvedLabel"),
     QStringLiteral("PDChannelTimeResolvedLabel"), QStringLiteral("PDChannelCalibrationLabel"),
     QStringLiteral("PDChannelReplayOverviewLabel"),
     QStringLiteral("PDChannelRecordingOverviewLabel")});

// The context string must equal the one in the QT_TRANSLATE_NOOP marks below, or the channel
// headings would not be found among the translations and would stay in English.
QString WelcomeTranslate(const char *text)
{
    return QCoreApplication::translate("CommonDRELMWelcome", text);
}

// The channel headings by identifier, each with the channel text as %1.
const char *WelcomeChannelHeading(const QString &identifier)
{
    // QT_TRANSLATE_NOOP only marks the literal for extraction and returns it unchanged; the caller
    // translates it when the caption is set.
    if (identifier == QLatin1String("PDChannelOverviewLabel"))
        return QT_TRANSLATE_NOOP("CommonDRELMWelcome", "Overview for channel %1");
    if (identifier == QLatin1String("PDChannelPhaseResolvedLabel"))
        return QT_TRANSLATE_NOOP("CommonDRELMWelcome", "Phase resolved data for channel %1");
    if (identifier == QLatin1String("PDChannelTimeResolvedLabel"))
        return QT_TRANSLATE_NOOP("CommonDRELMWelcome", "Time resolved data for channel %1");
    if (identifier == QLatin1String("PDChannelCalibrationLabel"))
        return QT_TRANSLATE_NOOP("CommonDRELMWelcome", "Calibration for channel %1");
    if (identifier == QLatin1String("PDChannelReplayOverviewLabel"))
        return QT_TRANSLATE_NOOP("CommonDRELMWelcome", "Replay overview for channel %1");
    // Null tells retranslateUi() that the identifier is no channel heading.
    return nullptr;
}

} // namespace

// The texts by language are taken from the options once, here, while the serial number and channel
// index are read again on every retranslation.
CommonDRELMWelcome::CommonDRELMWelcome(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(context)
    , m_form(std::make_unique<Ui::CommonDRELMWelcome>())
    , m_welcomeTexts(
          orientation.instanceElement.getOptions().value(QStringLiteral("context")).toObject())
{
    m_form->setupUi(this);
    // The label exists only after setupUi(). A virtual call in a constructor runs this class's own
    // version, not that of a derived class.
    retranslateUi();
}

CommonDRELMWelcome::~CommonDRELMWelcome() = default;

void CommonDRELMWelcome::retranslateUi()
{
    const Shared::Layout::Orientation orientation = getOrientation();
    const QString serialNumber =
        orientation.instanceElement.getOptions().value(QStringLiteral("serial_number")).toString();
    const QString identifier = orientation.elementName;
    if (identifier == QLatin1String("CommonDRELMWelcome")) {
        retranslateContext();
    } else if (identifier == QLatin1String("ConnectionWelcome")) {
        m_form->labelCaption->setText(WelcomeTranslate("Connections overview"));
    } else if (identifier == QLatin1String("PDDeviceWelcome") ||
               identifier == QLatin1String("PDDeviceOverviewLabel")) {
        m_form->labelCaption->setText(WelcomeTranslate("Device overview"));
    } else if (identifier == QLatin1String("PDChannelRecordingOverviewLabel")) {
        m_form->labelCaption->setText(WelcomeTranslate("Recording configuration"));
    } else if (const char *heading = WelcomeChannelHeading(identifier)) {
        // Translated before the name is inserted, since the translations are keyed by the text
        // with its %1.
        m_form->labelCaption->setText(WelcomeTranslate(heading).arg(channelText(serialNumber)));
    } else {
        m_form->labelCaption->setText(WelcomeTranslate("Available PD devices"));
    }
}

QString CommonDRELMWelcome::channelText(const QString &serialNumber) const
{
    // The option is read as text; a missing or non-numeric one gives 0, the first channel.
    const int index = getOrientation()
                          .instanceElement.getOptions()
                          .value(QStringLiteral("channel_index"))
                          .toString()
                          .toInt();
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    // The path uses the zero-based index while the caption counts from one: index 0 reads the
    // entry "0" below channels and shows 1.
    const QString name = ConfigurationAttributes::ReadText(
        appConfig, getAttributePath(Shared::GuiContexts::Modules,
                                    {QStringLiteral("pd"), QStringLiteral("devices"), serialNumber,
                                     QStringLiteral("channels"), QString::number(index),
                                     QStringLiteral("channel_name")}));
    const QString number = QString::number(index + 1);
    // A name that has the number already is used as it is: for index 1, "Input 2" stays, while
    // "Input" becomes "Input 2".
    if (name.contains(number))
        return name;
    // The two-argument arg() replaces both markers in one pass, so a %2 within the configured name
    // is not taken for a marker.
    return WelcomeTranslate("%1 %2").arg(name, number);
}

void CommonDRELMWelcome::retranslateContext()
{
    const QLocale current(
        QCoreApplication::instance()
            ? QCoreApplication::instance()->property("current_language").toLocale().name()
            : QString());
    bool matched = false;
    // The loop goes on after a match, so the last matching key wins. Keys are compared as locales,
    // not as text: "de" and "de_DE" both stand for German in Germany, and "de_DE", which sorts
    // later, sets the caption.
    for (auto it = m_welcomeTexts.constBegin(); it != m_welcomeTexts.constEnd(); ++it) {
        const QLocale locale(it.key());
        // Language and country must both agree, so a text for en_US is not shown under en_GB,
        // which gets the default text instead.
        if (locale.language() == current.language() && locale.country() == current.country()) {
            m_form->labelCaption->setText(it.value().toString());
            matched = true;
        }
    }
    if (matched)
        return;
    if (m_welcomeTexts.contains(QStringLiteral("default")))
        m_form->labelCaption->setText(m_welcomeTexts.value(QStringLiteral("default")).toString());
    else
        m_form->labelCaption->setText(WelcomeTranslate("Welcome"));
}

} // namespace CommonDRELM::LayoutElements
