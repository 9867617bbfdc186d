/*
 * Shows and steers a replay purely through attributes: clicks and speed choices are written out,
 * and the panel changes when the bindings report the new values. The speed is held in the list as
 * whole thousandths and in the stored configuration as a factor, with a conversion in each
 * direction. The configuration is bound in the constructor, while positions and the active flag
 * follow in initializeUi. Refilling the list resets its selection, so the stored configuration has
 * to be applied after every fill.
 */
#include "PDReplayControl.h"

#include "LayoutElementSupport.h"
#include "ui_PDReplayControl.h"

#include <Shared/Helpers/Helpers.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/BindingNotificationWrapper.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalBlocker>

#include <cmath>

namespace CommonDRELM::LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<PDReplayControl>
    ReplayControlRegistration({QStringLiteral("PDReplayControl")});

struct ReplaySpeedFactor
{
    // A function instead of a string, so the text is translated when the list is filled and not
    // once at program start; that lets retranslateUi refill it in a new language.
    QString (*text)();
    double factor;
};

// The speeds in list order; factor 0 replays as fast as possible.
const ReplaySpeedFactor ReplaySpeedFactors[] = {
    {[] { return QCoreApplication::translate("QObject", "0.1x speed"); }, 0.1},
    {[] { return QCoreApplication::translate("QObject", "0.5x speed"); }, 0.5},
    {[] { return QCoreApplication::translate("QObject", "1.0x speed (default speed)"); }, 1.0},
    {[] { return QCoreApplication::translate("QObject", "1.5x speed"); }, 1.5},
    {[] { return QCoreApplication::translate("QObject", "2.0x speed"); }, 2.0},
    {[] { return QCoreApplication::translate("QObject", "5.0x speed"); }, 5.0},
    {[] { return QCoreApplication::translate("QObject", "As fast as possible"); }, 0.0}};

// The 1.0x entry in the unit of the item data: 1.0 * 1000.
const int DefaultSpeedItemData = 1000;

// A document without an object yields an empty one, so callers can look up or insert keys without
// a check of their own.
QJsonObject ReplayConfigurationObject(const QVariant &value)
{
    return Shared::ConvertVariantToJsonDocument(value).object();
}

} // namespace

PDReplayControl::PDReplayControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                 const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Devices::PdDeviceChannelContextVisitor(context, orientation,
                                             QStringLiteral("device_identification"),
                                             QStringLiteral("channel_index"))
    , m_form(std::make_unique<Ui::PDReplayControl>())
    , m_bindings(new Utilities::BindingNotificationWrapper(getAppConfig()), Support::DeleteLater)
{
    m_form->setupUi(this);
    // Has to come before the stored configuration is applied below, which searches the list for
    // its entry.
    fillSpeedList();
    m_bindings->addBinding<QVariant>(
        Support::WhileAlive(this,
                            [this](const QVariant &value) { onReplayConfigurationChanged(value); }),
        configurationPath());
    onReplayConfigurationChanged(
        ConfigurationAttributes::ReadValue(getAppConfig(), configurationPath()));
}

PDReplayControl::~PDReplayControl() = default;

QString PDReplayControl::configurationPath() const
{
    return getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("replay"),
                                QStringLiteral("replay_configuration"));
}

QString PDReplayControl::activePath() const
{
    return getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("active"));
}

// Built on the channel's context, whereas the configuration and the active flag belong to the
// device: panels for two channels of one device share speed and start state but show their own
// positions.
QString PDReplayControl::positionPath(const QString &name) const
{
    return ConfigurationAttributes::JoinPath(
        ConfigurationAttributes::AppConfigOf(*this),
        {getChannelContext(Shared::GuiContexts::Modules), QStringLiteral("replay"), name});
}

// Stores the factors as integers, 0.1 as 100 and 1.5 as 1500, so findData compares whole numbers
// and not doubles. Selects the 1.0x entry until a stored speed is applied.
void PDReplayControl::fillSpeedList()
{
    QSignalBlocker blocker(m_form->cbReplaySpeed);
    m_form->cbReplaySpeed->clear();
    for (const ReplaySpeedFactor &speed : ReplaySpeedFactors)
        m_form->cbReplaySpeed->addItem(QIcon(), speed.text(), qRound(speed.factor * 1000.0));
    m_form->cbReplaySpeed->setCurrentIndex(m_form->cbReplaySpeed->findData(DefaultSpeedItemData));
}

// The initial values go in as start, end, current. A progress bar ignores a value outside its
// range, and the position text is computed from both ends, so the range must stand before the
// position.
void PDReplayControl::initializeUi()
{
    const auto readInt = [this](const QString &path) {
        return ConfigurationAttributes::ReadValue(getAppConfig(), path).toInt();
    };
    const QString start = positionPath(QStringLiteral("start_position"));
    m_bindings->addBinding<int>(
        Support::WhileAlive(
            this, [this](const int &value) { m_form->pbReplayPosition->setMinimum(value); }),
        start);
    m_form->pbReplayPosition->setMinimum(readInt(start));

    const QString end = positionPath(QStringLiteral("end_position"));
    m_bindings->addBinding<int>(
        Support::WhileAlive(this, [this](const int &value) { onEndPositionChanged(value); }), end);
    onEndPositionChanged(readInt(end));

    const QString current = positionPath(QStringLiteral("current_position"));
    m_bindings->addBinding<int>(
        Support::WhileAlive(this, [this](const int &value) { onCurrentPositionChanged(value); }),
        current);
    onCurrentPositionChanged(readInt(current));

    m_bindings->addBinding<bool>(
        Support::WhileAlive(this, [this](const bool &value) { onReplayActiveChanged(value); }),
        activePath());
    onReplayActiveChanged(
        ConfigurationAttributes::ReadValue(getAppConfig(), activePath()).toBool());
}

void PDReplayControl::retranslateUi()
{
    // Goes first because it overwrites texts that the following calls set again for the current
    // state.
    m_form->retranslateUi(this);
    fillSpeedList();
    // The list shows the stored speed again; a language change writes nothing.
    onReplayConfigurationChanged(
        ConfigurationAttributes::ReadValue(getAppConfig(), configurationPath()));
    updateStartStopButton();
    // The form's own texts replace the position's.
    onCurrentPositionChanged(m_form->pbReplayPosition->value());
}

void PDReplayControl::on_btnStartStopReplay_clicked(bool checked)
{
    // Text and icon are not touched here; they change when the binding reports the new flag to
    // onReplayActiveChanged.
    Support::WriteValue(getAppConfig(), activePath(), checked);
}

// The activated signal comes from the user's choice and not from setCurrentIndex, so showing a
// stored speed does not write it back. The stored object is read again and two of its keys are
// set, which keeps its other entries.
void PDReplayControl::on_cbReplaySpeed_activated(const QString &text)
{
    Q_UNUSED(text)
    QJsonObject configuration = ReplayConfigurationObject(
        ConfigurationAttributes::ReadValue(getAppConfig(), configurationPath()));
    // Back from thousandths to the factor: 1500 becomes 1.5, and 0 stays 0.
    configuration.insert(QStringLiteral("speed_factor"),
                         m_form->cbReplaySpeed->currentData().toInt() * 0.001);
    configuration.insert(QStringLiteral("channel_index"), int(getChannelIndex()));
    Support::WriteValue(getAppConfig(), configurationPath(),
                        QJsonDocument(configuration).toJson(QJsonDocument::Compact));
}

void PDReplayControl::onReplayConfigurationChanged(const QVariant &value)
{
    const QJsonObject configuration = ReplayConfigurationObject(value);
    // A configuration without a speed leaves the current selection alone.
    if (!configuration.contains(QStringLiteral("speed_factor")))
        return;
    const double factor = configuration.value(QStringLiteral("speed_factor")).toDouble(0.0);
    // Rounding absorbs the inexact double, so a stored 0.1 finds the entry 100. A factor that is
    // not in the list, such as 3.0, gives -1, and the box then shows no selection.
    const int index = m_form->cbReplaySpeed->findData(qRound(factor * 1000.0));
    if (index != m_form->cbReplaySpeed->currentIndex())
        m_form->cbReplaySpeed->setCurrentIndex(index);
}

void PDReplayControl::onEndPositionChanged(const int &value)
{
    // Without a positive end there is no range to show, so the bar stays hidden until one arrives.
    m_form->pbReplayPosition->setVisible(value > 0);
    m_form->pbReplayPosition->setMaximum(value);
}

void PDReplayControl::onCurrentPositionChanged(const int &value)
{
    QProgressBar *bar = m_form->pbReplayPosition;
    bar->setValue(value);
    // Both numbers count from the start position: start 10, end 70 and current 25 read "15s of
    // 60s".
    bar->setFormat(
        tr("%1s of %2s").arg(value - bar->minimum()).arg(bar->maximum() - bar->minimum()));
}

void PDReplayControl::onReplayActiveChanged(const bool &value)
{
    {
        // The flag comes from the attribute, so the button follows it without emitting signals.
        QSignalBlocker blocker(m_form->btnStartStopReplay);
        m_form->btnStartStopReplay->setChecked(value);
    }
    updateStartStopButton();
}

void PDReplayControl::updateStartStopButton()
{
    // The checked state is the sole source for text and icon, so callers set it before calling
    // this.
    const bool running = m_form->btnStartStopReplay->isChecked();
    m_form->btnStartStopReplay->setText(running ? tr("Stop replay") : tr("Start replay"));
    m_form->btnStartStopReplay->setIcon(QIcon(running ? QStringLiteral(":/CommonDRELM/stop.png")
                                                      : QStringLiteral(":/CommonDRELM/start.png")));
}

} // namespace CommonDRELM::LayoutElements
