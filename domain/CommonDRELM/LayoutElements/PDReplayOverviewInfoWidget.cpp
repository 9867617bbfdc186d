/*
 * Shows what was recorded at the marker the diagram reports, either an action with its old and new
 * value or an annotation image. A reported time is rounded to a millisecond key, under which the
 * matching records are loaded once and then kept. The selected key and the index of the selected
 * action are the state from which the display methods rebuild the labels, so a language change, a
 * new marker and the navigation buttons share the same code. A time without records leaves the
 * current display as it is.
 */
#include "PDReplayOverviewInfoWidget.h"

#include "LayoutElementSupport.h"
#include "ui_PDReplayOverviewInfoWidget.h"

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/Entries/Recording/PdReplayActionV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayAnnotationV1.h>
#include <CommonDRELM/ParsedElementValue.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/Conversion/TimeValueConverter.h>
#include <Utilities/DataEntryMonitor.h>

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>

#include <cmath>

namespace CommonDRELM::LayoutElements {

namespace {

// The name must match the one the overview page uses when it embeds this widget.
const Shared::Layout::LayoutElementSelfRegistration<PDReplayOverviewInfoWidget>
    OverviewInfoRegistration({QStringLiteral("DrelmReplayOverviewInfoWidget")});

QString GeneralText(const char *text)
{
    // Looks the text up in the QObject translation context, unlike tr() in this class, which uses
    // the widget's own context. Moving a text from one to the other would lose its translation.
    return QCoreApplication::translate("QObject", text);
}

// The texts of the autorange modes, made once per process.
const QMap<QString, std::function<QString()>> &ActionAutorangeModeTexts()
{
    // Holds functions instead of finished texts: the map is built once, but each call translates
    // anew and so follows a change of language.
    static const QMap<QString, std::function<QString()>> texts{
        {QStringLiteral("full"), [] { return GeneralText("Full auto ranging"); }},
        {QStringLiteral("semi"), [] { return GeneralText("Semi automatic auto ranging"); }},
        {QStringLiteral("none"), [] { return GeneralText("No auto ranging"); }}};
    return texts;
}

// The marker time as a key: rounded to the nearest millisecond, halves upwards.
qint64 MarkerTimeKey(const double timeMs)
{
    // Gives 1501 for 1500.5 and 1500 for 1500.4. The reported time is a double, whereas recorded
    // elements are matched by exact integer difference, so it has to be rounded first.
    const double rounded = std::floor(timeMs + 0.5);
    // Written as a negated comparison so that NaN is caught too, since any comparison with NaN is
    // false. NaN and values outside the 32-bit range give key 0, which keeps the cast below
    // defined.
    if (!(std::abs(rounded) < 2147483648.0))
        return 0;
    return qint64(qint32(rounded));
}

// The recorded entries of type T whose elements lie the given time after the entry's first
// element.
template<typename T>
QList<std::shared_ptr<const T>> GetDataElement(const QString &classification, const QString &name,
                                               const qint64 &time)
{
    // The monitor lives only for this call, so the entry is looked up afresh each time; the
    // callers keep the results to avoid repeating this.
    Utilities::DataEntryMonitor monitor;
    monitor.initializeEntryMonitor(classification, name, nullptr);
    const auto entry = monitor.getEntry();
    if (monitor.getLoadStatus() != Utilities::DataEntryMonitor::Loaded || !entry) {
        MODULE_LOG().warning() << "GetDataElement() data entry monitor is not valid for "
                                  "classification="
                               << classification << " and name=" << name;
        return {};
    }
    using Query = Bramlet::AppData::Interfaces::DataEntryQueryInterface;
    const auto elements = entry->getQueryInterface()->getDataElements(
        Bramlet::AppData::ActiveElements, Query::PostProcessor(Query::TimeStampSorter()));
    QList<std::shared_ptr<const T>> found;
    if (elements.isEmpty())
        return found;
    // Marker times are relative to the start of the entry, so the first element in sorted order
    // serves as time zero. If it is stamped 1000000, an element stamped 1012500 matches the time
    // 12500.
    const qint64 first = qint64(elements.first()->getQueryInterface()->getTimestamp());
    for (const auto &element : elements) {
        // The match is exact to the millisecond, and several elements with the same timestamp are
        // all returned. That is how one marker can stand for more than one action.
        if (qint64(element->getQueryInterface()->getTimestamp()) - first != time)
            continue;
        if (!element->getQueryInterface()->getParsedData()) {
            MODULE_LOG().warning()
                << "GetDataElement() could not get data from element=" << element->getUuid()
                << " with classification=" << classification << " and name=" << name;
            continue;
        }
        // Elements that do not parse as T are left out, so the returned pointers are never null.
        if (const auto value = ParsedElementValue<T>(element))
            found.append(value);
    }
    return found;
}

} // namespace

// Besides building the form, this fills the table that displayActions() uses to turn the last
// element of an action's path into a caption and a value text.
PDReplayOverviewInfoWidget::PDReplayOverviewInfoWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Devices::PdDeviceChannelContextVisitor(context, orientation,
                                             QStringLiteral("device_identification"),
                                             QStringLiteral("channel_index"))
    , m_form(std::make_unique<Ui::PDReplayOverviewInfoWidget>())
{
    m_form->setupUi(this);
    // The returned function keeps the bare pointers, so only string literals or other texts of
    // static lifetime may be passed in.
    const auto flagText = [](const char *on, const char *off) {
        return [on, off](const QVariant &value) { return GeneralText(value.toBool() ? on : off); };
    };
    // The stored functions capture this, which holds because the table is a member and goes away
    // with the widget.
    const auto converted = [this](const QString &converter) {
        return [this, converter](const QVariant &value) { return convertedText(converter, value); };
    };
    // Captions and values are functions, so they are translated at display time. The entry under
    // the empty key serves actions whose path has no elements; a property name not listed here
    // leads to the empty page instead.
    m_properties = {
        {QStringLiteral("autorange_mode"),
         {[] { return tr("Autorange mode"); },
          [](const QVariant &value) {
              const auto text = ActionAutorangeModeTexts().value(value.toString());
              return text ? text() : GeneralText("Unknown mode");
          }}},
        {QStringLiteral("attenuator_index"),
         {[] { return tr("Attenuator"); },
          [](const QVariant &value) { return GeneralText("Index #%1").arg(value.toString()); }}},
        {QStringLiteral("status"),
         {[] { return tr("Calibration status"); }, flagText("Calibrated", "Uncalibrated")}},
        {QStringLiteral("calibration_factor"),
         {[] { return tr("Calibration factor"); },
          converted(QStringLiteral("NumericFloatingPointValueConversion"))}},
        {QStringLiteral("calibration_target"),
         {[] { return tr("Calibration target"); },
          converted(QStringLiteral("DrelmQiecConversion"))}},
        {QStringLiteral("filter"), {[] { return tr("Filter"); }, flagText("Enabled", "Disabled")}},
        {QStringLiteral("trigger_level"),
         {[] { return tr("Trigger level"); }, converted(QStringLiteral("DrelmQiecConversion"))}},
        {QString(),
         {[] { return tr("Unknown property"); }, [](const QVariant &) { return QString(); }}}};
    // Nothing is selected yet, so the empty page is shown until a marker is reported.
    m_form->swOverviewInfo->setCurrentWidget(m_form->pageEmpty);
    enableDisableActionNavigation();
}

PDReplayOverviewInfoWidget::~PDReplayOverviewInfoWidget() = default;

QString PDReplayOverviewInfoWidget::entryName() const
{
    // Must produce the name under which the channel's actions and annotations are recorded, as
    // both lookups use it.
    return GetDataEntryNameForDeviceChannel(getDeviceIdentification(),
                                            QString::number(getChannelIndex()));
}

QString PDReplayOverviewInfoWidget::convertedText(const QString &converter,
                                                  const QVariant &value) const
{
    // The converter is built for each call and gets the locale through a function that reads the
    // application's current language, so no converter for an earlier language is kept.
    const Utilities::Conversion::NamedConverter named(
        getContext(), converter, [] { return qApp->property("current_language").toLocale(); },
        {QStringLiteral("bestFit"), QVariant()}, nullptr);
    // A value that cannot be read as a number is converted as 0.
    return named.convertValue(value.toDouble());
}

void PDReplayOverviewInfoWidget::onOverviewActionInfoAvailable(double timeMs)
{
    const qint64 key = MarkerTimeKey(timeMs);
    // Only non-empty results are stored, so a time that gave nothing is searched again when it is
    // next reported. Reading with value() does not add an empty entry to the map.
    if (m_actions.value(key).isEmpty()) {
        const auto actions = GetDataElement<Entries::Recording::PdReplayActionV1>(
            QStringLiteral("pd_replay_action"), entryName(), key);
        if (actions.isEmpty()) {
            MODULE_LOG().warning()
                << "PDReplayOverviewInfoWidget::onOverviewActionInfoAvailable() retrieved "
                   "invalid data";
            return;
        }
        m_actions.insert(key, actions);
    }
    // The selection changes only after the records are available, so a failed lookup keeps the
    // previous marker on display.
    m_selectedTime = key;
    m_selectedAction = 0;
    // The page is chosen before the labels are filled because displayActions() may replace it with
    // the empty page when the property is unknown.
    m_form->swOverviewInfo->setCurrentWidget(m_form->pageAction);
    retranslateUi();
}

// Follows the same steps as the action slot but leaves the action index alone, since an annotation
// has no navigation of its own.
void PDReplayOverviewInfoWidget::onOverviewAnnotationInfoAvailable(double timeMs)
{
    const qint64 key = MarkerTimeKey(timeMs);
    if (m_annotations.value(key).isEmpty()) {
        const auto annotations = GetDataElement<Entries::Recording::PdReplayAnnotationV1>(
            QStringLiteral("pd_replay_annotation"), entryName(), key);
        if (annotations.isEmpty()) {
            MODULE_LOG().warning()
                << "PDReplayOverviewInfoWidget::onOverviewAnnotationInfoAvailable() retrieved "
                   "invalid data";
            return;
        }
        m_annotations.insert(key, annotations);
    }
    m_selectedTime = key;
    m_form->swOverviewInfo->setCurrentWidget(m_form->pageAnnotation);
    retranslateUi();
}

// Runs for each newly selected marker as well as for a language change. Setting the form's fixed
// texts comes first, so that the recorded values are written over them.
void PDReplayOverviewInfoWidget::retranslateUi()
{
    m_form->retranslateUi(this);
    const QString time = Utilities::Conversion::TimeValueConverter::ConvertDuration(
        m_selectedTime, false, QStringLiteral("%1 m %2 s"), QStringLiteral("%1 h %2 m %3 s"),
        QStringLiteral("%1 s"));
    // Both pages get the time, whichever of them is visible.
    m_form->labelAnnotationTimeStampValue->setText(time);
    m_form->labelActionTimeStampValue->setText(time);
    displayAnnotations();
    displayActions();
}

void PDReplayOverviewInfoWidget::displayAnnotations()
{
    const auto annotations = m_annotations.value(m_selectedTime);
    if (annotations.isEmpty())
        return;
    // Only the first annotation of the selected time is shown. The image is scaled to a height of
    // 250 pixels with its proportions kept; a value that holds no image gives an empty preview.
    const QImage image = annotations.first()->value().value<QImage>();
    m_form->lblPatternPreview->setPixmap(
        QPixmap::fromImage(image).scaledToHeight(250, Qt::SmoothTransformation));
}

void PDReplayOverviewInfoWidget::displayActions()
{
    const auto actions = m_actions.value(m_selectedTime);
    m_form->wActionNavigator->setVisible(!actions.isEmpty());
    if (actions.isEmpty()) {
        // The index -1 stands for no selection and makes enableDisableActionNavigation() disable
        // both buttons.
        m_selectedAction = -1;
        return;
    }
    // Brings the index back into range, which lets the button slots change it without checks: with
    // three actions, 3 becomes 2 and -1 becomes 0.
    m_selectedAction = qBound(0, m_selectedAction, actions.size() - 1);
    m_form->lblActionSelection->setText(
        tr("%1 of %2").arg(m_selectedAction + 1).arg(actions.size()));

    // The reference stays valid because the local list holds the element until the method returns.
    const ActionPtr &action = actions.at(m_selectedAction);
    const QStringList elements = ConfigurationAttributes::SplitPath(getAppConfig(), action->path());
    // Only the last path element decides the caption and format, so the same property is shown
    // alike for each device and channel.
    const QString key = elements.isEmpty() ? QString() : elements.last();
    const auto found = m_properties.constFind(key);
    if (found == m_properties.constEnd()) {
        m_form->swOverviewInfo->setCurrentWidget(m_form->pageEmpty);
        return;
    }
    const PropertyTexts &texts = found.value();
    m_form->labelPathValue->setText(texts.first ? texts.first() : QString());
    // Caption and value are hidden together when there is nothing to show, so an action without an
    // old value displays only its new one.
    const auto showValue = [&texts](const QVariant &value, QLabel *caption, QLabel *label) {
        const QString text = value.isNull() || !texts.second ? QString() : texts.second(value);
        label->setText(text);
        label->setVisible(!text.isEmpty());
        caption->setVisible(!text.isEmpty());
    };
    showValue(action->oldValue(), m_form->labelOldValueCaption, m_form->labelOldValueValue);
    showValue(action->newValue(), m_form->labelNewValueCaption, m_form->labelNewValueValue);
    enableDisableActionNavigation();
}

void PDReplayOverviewInfoWidget::enableDisableActionNavigation()
{
    // Navigation appears from two actions upwards. With three actions, index 0 enables only the
    // next button, index 1 both and index 2 only the previous one.
    const int count = m_actions.value(m_selectedTime).size();
    m_form->wActionNavigator->setVisible(count > 1);
    m_form->btnPreviousAction->setEnabled(m_selectedAction > 0);
    m_form->btnNextAction->setEnabled(m_selectedAction >= 0 && m_selectedAction < count - 1);
}

// Qt connects both button slots by name in setupUi(), so their names must stay in line with the
// form.
void PDReplayOverviewInfoWidget::on_btnPreviousAction_clicked()
{
    --m_selectedAction;
    displayActions();
}

void PDReplayOverviewInfoWidget::on_btnNextAction_clicked()
{
    // A step past the last action is clamped by displayActions(), which also refreshes the state
    // of the buttons.
    ++m_selectedAction;
    displayActions();
}

} // namespace CommonDRELM::LayoutElements
