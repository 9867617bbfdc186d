#include "PDDeviceScalarValues.h"

#include "LayoutElementSupport.h"
#include "ui_PDDeviceScalarValues.h"

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/Entries/Results/Space1D/FrequencyV1.h>
#include <CommonDRELM/Entries/Results/Space1D/QmaxInformationV1.h>
#include <CommonDRELM/Entries/Results/Space1D/ScalarResultPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space1D/SignalValueV1.h>
#include <CommonDRELM/Entries/Results/Space1D/VoltageV1.h>
#include <CommonDRELM/Hardware/Hardware.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/NotificationWrapper.h>
#include <Utilities/Widgets/NumericLabel.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QAction>
#include <QActionGroup>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace CommonDRELM::LayoutElements {

namespace {

namespace Space1D = Entries::Results::Space1D;
namespace ScalarValueNames = Space1D::ScalarResultPropertyNames;

const Shared::Layout::LayoutElementSelfRegistration<PDDeviceScalarValues>
    ScalarValuesRegistration({QStringLiteral("PDDeviceScalarValues")});

constexpr int ScalarValuesRefreshMs = 200;
constexpr int ScalarValuesStaleMs = 2000;

// Names of the displayed signal and voltage types, by id; id 0 is the unknown type.
const QStringList ScalarSignalTypes = {QStringLiteral("unknown"), QStringLiteral("peak"),
                                       QStringLiteral("qiec")};
const QStringList ScalarVoltageTypes = {QStringLiteral("unknown"), QStringLiteral("peak"),
                                        QStringLiteral("rms")};
constexpr int ScalarPeakType = 1;

const QString ScalarQiecConverter = QStringLiteral("DrelmQiecConversion");
const QString ScalarPerUnitConverter = QStringLiteral("DrelmPerUnitConversion");
const QString ScalarSignalVoltageConverter = QStringLiteral("DrelmSignalVoltageConversion");
const QString ScalarHighVoltageConverter = QStringLiteral("DrelmHighVoltageConversion");
const QString ScalarFrequencyConverter = QStringLiteral("DrelmMeasurementFrequencyConversion");

// The converter of the unit stored with a value.
const QHash<QString, QString> &ScalarUnitConverters()
{
    static const QHash<QString, QString> converters = {
        {QStringLiteral("pC"), ScalarQiecConverter},
        {QStringLiteral("p.u."), ScalarPerUnitConverter},
        {QStringLiteral("mV"), ScalarSignalVoltageConverter},
        {QStringLiteral("kV"), ScalarHighVoltageConverter},
        {QStringLiteral("Hz"), ScalarFrequencyConverter}};
    return converters;
}

int ScalarTypeId(const QStringList &types, const QString &name)
{
    const int id = types.indexOf(name);
    return id < 0 ? 0 : id;
}

// Reads a property of an element value of the entry class, held by shared pointer or by value.
template<typename Entry>
bool ReadScalarEntryValue(const QVariant &parsed, const QString &property, double &number,
                          QString &unit)
{
    std::shared_ptr<const Entry> entry;
    if (parsed.userType() == qMetaTypeId<std::shared_ptr<Entry>>())
        entry = parsed.value<std::shared_ptr<Entry>>();
    else if (parsed.userType() == qMetaTypeId<std::shared_ptr<const Entry>>())
        entry = parsed.value<std::shared_ptr<const Entry>>();
    else if (parsed.userType() == qMetaTypeId<Entry>())
        entry = std::make_shared<Entry>(parsed.value<Entry>());
    if (!entry)
        return false;
    const QVariant value = entry->get(property);
    bool ok = false;
    number = value.toDouble(&ok);
    unit = entry->value(ScalarValueNames::Unit);
    return value.isValid() && ok;
}

} // namespace

PDDeviceScalarValues::PDDeviceScalarValues(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Devices::PdDeviceChannelEvaluationContextVisitor(context, orientation,
                                                       QStringLiteral("device_identification"),
                                                       QStringLiteral("channel_index"))
    , m_channel(context, orientation, QStringLiteral("device_identification"),
                QStringLiteral("channel_index"))
    , m_form(std::make_unique<Ui::PDDeviceScalarValues>())
    , m_signalMenu(new QMenu(this))
    , m_voltageMenu(new QMenu(this))
    , m_signalGroup(new QActionGroup(this))
    , m_voltageGroup(new QActionGroup(this))
    , m_qiecAction(new QAction(m_signalGroup))
    , m_qmaxAction(new QAction(m_signalGroup))
    , m_voltageAction(new QAction(m_voltageGroup))
    , m_voltagePeakAction(new QAction(m_voltageGroup))
{
    watchChannelAttributes();
    setUpDisplays();
    listScalarValues();
    setUpMenus();
    followDisplayedTypes();
    setupEventFilter();
    retranslateUi();
    evaluationEnableChanged(
        ConfigurationAttributes::ReadValue(getAppConfig(), m_enabledPath).toBool());
}

void PDDeviceScalarValues::watchChannelAttributes()
{
    const auto channelPath = [this](const QString &name) {
        return m_channel.getChannelContextPath(Shared::GuiContexts::Modules, name);
    };
    m_enabledPath = channelPath(QStringLiteral("enabled"));
    m_synchronisationPath =
        m_channel.getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("tv_channel"),
                                       QStringLiteral("synchronisation_source"));
    m_signalTypePath = channelPath(QStringLiteral("displayed_signal_type"));
    m_voltageTypePath = channelPath(QStringLiteral("displayed_voltage_type"));
    const auto wrapperOn = [this](const QString &path) {
        return std::shared_ptr<Utilities::NotificationWrapper>(
            new Utilities::NotificationWrapper(getAppConfig(), path, true, false),
            Support::DeleteLater);
    };
    m_enabledNotification = wrapperOn(m_enabledPath);
    m_synchronisationNotification = wrapperOn(m_synchronisationPath);
    m_signalTypeNotification = wrapperOn(m_signalTypePath);
    m_voltageTypeNotification = wrapperOn(m_voltageTypePath);
}

void PDDeviceScalarValues::setUpDisplays()
{
    m_form->setupUi(this);

    QFont displayFont = m_form->lblSignalValueCaption->font();
    displayFont.setPixelSize(30);
    const int displayWidth =
        QFontMetrics(displayFont)
            .horizontalAdvance(m_form->wVoltageValue->getConverter().convertValue(999.9));
    const bool uhf = Hardware::utils::IsDeviceChannelFromTypeUhf(m_channel.getDeviceContext(),
                                                                 int(getChannelIndex()));
    const QString chargeConverter = uhf ? ScalarSignalVoltageConverter : ScalarQiecConverter;
    const struct
    {
        Utilities::Widgets::NumericLabel *display;
        QString converter;
    } displays[] = {{m_form->wSignalValue, chargeConverter},
                    {m_form->wSignalValueQmax, chargeConverter},
                    {m_form->wVoltageValue, ScalarHighVoltageConverter},
                    {m_form->wVoltageValuePeak, ScalarHighVoltageConverter},
                    {m_form->wFrequencyValue, ScalarFrequencyConverter}};
    for (const auto &entry : displays) {
        entry.display->setup(getContext(), entry.converter, converterOptions(entry.converter));
        entry.display->setValue(0);
        entry.display->label()->setScaledContents(true);
        entry.display->label()->setFont(displayFont);
        entry.display->label()->setMinimumWidth(displayWidth);
    }
    m_form->wFrequencyValue->label()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void PDDeviceScalarValues::listScalarValues()
{
    m_refreshTimer.setInterval(ScalarValuesRefreshMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, &PDDeviceScalarValues::onRefreshDataValues);
    m_entryName = GetDataEntryNameForDeviceChannel(getDeviceIdentification(),
                                                   QString::number(getChannelIndex()));
    const QString device = getDeviceIdentification();
    m_values = {{Space1D::SignalValueV1::Category(), m_entryName, ScalarValueNames::Value.name(),
                 &ReadScalarEntryValue<Space1D::SignalValueV1>, m_form->wSignalValue, nullptr},
                {Space1D::QmaxInformationV1::Category(), m_entryName,
                 ScalarValueNames::AbsolutePeakValue.name(),
                 &ReadScalarEntryValue<Space1D::QmaxInformationV1>, m_form->wSignalValueQmax,
                 nullptr},
                {Space1D::VoltageV1::Category(), device, ScalarValueNames::Rms.name(),
                 &ReadScalarEntryValue<Space1D::VoltageV1>, m_form->wVoltageValue, nullptr},
                {Space1D::VoltageV1::Category(), device, ScalarValueNames::Peak.name(),
                 &ReadScalarEntryValue<Space1D::VoltageV1>, m_form->wVoltageValuePeak, nullptr},
                {Space1D::FrequencyV1::Category(), m_entryName, ScalarValueNames::Value.name(),
                 &ReadScalarEntryValue<Space1D::FrequencyV1>, m_form->wFrequencyValue, nullptr}};
    m_enabledNotification->connectUpdateHandler<bool>(Support::WhileAlive(
        this, [this](const bool &enabled) { evaluationEnableChanged(enabled); }));
    m_enabledNotification->setActive(true);
}

void PDDeviceScalarValues::setUpMenus()
{
    for (QActionGroup *group : {m_signalGroup, m_voltageGroup}) {
        QMenu *menu = group == m_signalGroup ? m_signalMenu : m_voltageMenu;
        group->setExclusive(true);
        for (QAction *action : group->actions()) {
            action->setCheckable(true);
            menu->addAction(action);
        }
        group->actions().first()->setChecked(true);
    }
    connect(m_signalMenu, &QMenu::triggered, this,
            &PDDeviceScalarValues::onQSignalLabelMenuActionTriggered);
    connect(m_voltageMenu, &QMenu::triggered, this,
            &PDDeviceScalarValues::onVoltageLabelMenuActionTriggered);
    m_form->wSignalValueQmax->addCustomSubMenu(m_signalMenu);
    m_form->wSignalValue->addCustomSubMenu(m_signalMenu);
    m_form->wVoltageValue->addCustomSubMenu(m_voltageMenu);
    m_form->wVoltageValuePeak->addCustomSubMenu(m_voltageMenu);
    m_menuBindings = {{m_form->swPageQiec, m_signalMenu, m_form->wSignalValue},
                      {m_form->swPageQmax, m_signalMenu, m_form->wSignalValueQmax},
                      {m_form->swPageVoltage, m_voltageMenu, m_form->wVoltageValue},
                      {m_form->swPageVoltagePeak, m_voltageMenu, m_form->wVoltageValuePeak}};
}

void PDDeviceScalarValues::followDisplayedTypes()
{
    createTypeAttribute(m_signalTypePath, ScalarSignalTypes.at(2));
    // The handlers apply the type stored now: applying one reported earlier would write it
    // back over a later choice.
    m_signalTypeNotification->connectUpdateHandler(Support::WhileAlive(this, [this] {
        showSignalValueByType(ConfigurationAttributes::ReadText(getAppConfig(), m_signalTypePath));
    }));
    m_signalTypeNotification->setActive(true);
    createTypeAttribute(m_voltageTypePath, ScalarVoltageTypes.at(2));
    m_voltageTypeNotification->connectUpdateHandler(Support::WhileAlive(this, [this] {
        showVoltageValueByType(
            ConfigurationAttributes::ReadText(getAppConfig(), m_voltageTypePath));
    }));
    m_voltageTypeNotification->setActive(true);
}

PDDeviceScalarValues::~PDDeviceScalarValues() = default;

QMap<QString, QVariant> PDDeviceScalarValues::converterOptions(const QString &converter) const
{
    if (converter == ScalarQiecConverter || converter == ScalarPerUnitConverter)
        return {{QStringLiteral("clipping"), true}};
    return {};
}

void PDDeviceScalarValues::createTypeAttribute(const QString &path, const QString &type)
{
    // Waited for: a write finds a missing attribute and makes it empty, and a create still
    // under way would then replace whatever was chosen meanwhile with the default, unreported.
    const auto appConfig = getAppConfig();
    if (appConfig && !ConfigurationAttributes::AttributeExists(appConfig, path)) {
        appConfig->getAttributesManipulationInterface()->createAttribute(
            path, type, Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess);
    }
}

void PDDeviceScalarValues::initializeUi()
{
    m_synchronisationNotification->connectUpdateHandler<QString>(Support::WhileAlive(
        this, [this](const QString &text) { synchronisationSourceChanged(text); }));
    m_synchronisationNotification->setActive(true);
    const auto appConfig = getAppConfig();
    synchronisationSourceChanged(
        ConfigurationAttributes::ReadText(appConfig, m_synchronisationPath));
    showSignalValueByType(ConfigurationAttributes::ReadText(appConfig, m_signalTypePath));
    showVoltageValueByType(ConfigurationAttributes::ReadText(appConfig, m_voltageTypePath));
}

void PDDeviceScalarValues::retranslateUi()
{
    m_form->retranslateUi(this);
    const bool uhf = Hardware::utils::IsDeviceChannelFromTypeUhf(m_channel.getDeviceContext(),
                                                                 int(getChannelIndex()));
    m_form->lblSignalValueCaption->setText(uhf ? tr("U (peak):") : tr("QIEC:"));
    m_form->lblSignalQmaxValueCaption->setText(uhf ? tr("U (peak):") : tr("QMAX:"));
    m_form->lblVoltageCaption->setText(tr("Voltage:"));
    m_form->lblVoltagePeakCaption->setText(tr("Voltage Peak:"));
    refreshMenuText();
}

void PDDeviceScalarValues::refreshMenuText()
{
    m_signalMenu->setTitle(tr("Displayed Value"));
    m_voltageMenu->setTitle(tr("Displayed Value"));
    const struct
    {
        QAction *action;
        QLabel *caption;
    } actions[] = {{m_qiecAction, m_form->lblSignalValueCaption},
                   {m_qmaxAction, m_form->lblSignalQmaxValueCaption},
                   {m_voltageAction, m_form->lblVoltageCaption},
                   {m_voltagePeakAction, m_form->lblVoltagePeakCaption}};
    for (const auto &entry : actions)
        entry.action->setText(entry.caption->text().chopped(1));
}

void PDDeviceScalarValues::synchronisationSourceChanged(const QString &text)
{
    m_form->swVoltageValueContainer->setVisible(
        Hardware::utils::SynchronisationSourceTypeFromString(text) !=
        Hardware::InternSynchronisation);
}

void PDDeviceScalarValues::evaluationEnableChanged(const bool &enabled)
{
    if (enabled)
        m_refreshTimer.start();
    else
        m_refreshTimer.stop();
}

void PDDeviceScalarValues::onRefreshDataValues()
{
    if (m_values.isEmpty())
        return;
    if (m_form->swPageQiec->isVisible())
        refreshQiec();
    if (m_form->swPageQmax->isVisible())
        refreshQmax();
    if (m_form->wVoltageValue->isVisible())
        refreshVoltage();
    if (m_form->wVoltageValuePeak->isVisible())
        refreshPeakVoltage();
    if (m_form->wFrequencyValueContainer->isVisible())
        refreshFrequency();
}

// m_values holds the displays in the order QIEC, QMAX, voltage, peak voltage, frequency.
void PDDeviceScalarValues::refreshQiec()
{
    refreshValue(m_values[0]);
}

void PDDeviceScalarValues::refreshQmax()
{
    refreshValue(m_values[1]);
}

void PDDeviceScalarValues::refreshVoltage()
{
    refreshValue(m_values[2]);
}

void PDDeviceScalarValues::refreshPeakVoltage()
{
    refreshValue(m_values[3]);
}

void PDDeviceScalarValues::refreshFrequency()
{
    refreshValue(m_values[4]);
}

void PDDeviceScalarValues::refreshValue(ScalarValue &value)
{
    if (!value.entry) {
        const auto appData = getAppData();
        value.entry = appData ? appData->getDataEntryInterface()->getDataEntryByName(
                                    value.classification, value.name)
                              : nullptr;
        if (!value.entry)
            return;
        auto timer = std::shared_ptr<QTimer>(new QTimer(), Support::DeleteLater);
        timer->setInterval(ScalarValuesStaleMs);
        QLabel *label = value.display->label();
        connect(timer.get(), &QTimer::timeout, label, [label] { label->setEnabled(false); });
        timer->start();
        m_staleTimers.insert(value.entry->getUuid(), timer);
    }
    const QString uuid = value.entry->getUuid();
    const QString last = m_shownElements.value(uuid);
    const QString shown = readAndShow(value, last);
    if (shown != last) {
        m_shownElements.insert(uuid, shown);
        value.display->label()->setEnabled(true);
        if (const auto timer = m_staleTimers.value(uuid))
            timer->start(ScalarValuesStaleMs);
    }
}

QString PDDeviceScalarValues::readAndShow(const ScalarValue &value, const QString &last)
{
    const auto query = value.entry->getQueryInterface();
    const auto manipulation = value.entry->getManipulationInterface();
    const quint64 count =
        query && manipulation ? query->getNumberOfDataElements(Bramlet::AppData::AllElements) : 0;
    const auto element = count > 0 ? query->getDataElementByIndex(count - 1) : nullptr;
    QVariant parsed;
    double number = 0;
    QString unit;
    // Without a readable number a display that showed a value shows 0; its stale timer runs on.
    if (!element || !manipulation->readDataElementValueByIndex(count - 1, parsed) ||
        !value.reader(parsed, value.property, number, unit)) {
        if (!last.isEmpty())
            value.display->setValue(0);
        return last;
    }
    // New when the element, its stamp or the value differs from what was shown: the results of
    // one block's periods share its stamp, and an entry that keeps only its latest element may
    // renew that element in place between the reads of its value and of its stamp.
    const QString shown = element->getUuid() + QLatin1Char('|') +
                          QString::number(element->getQueryInterface()->getTimestamp()) +
                          QLatin1Char('|') + QString::number(number, 'g', 17);
    if (shown == last)
        return last;
    const QString converter = ScalarUnitConverters().value(unit);
    if (!converter.isEmpty() && converter != value.display->getConverter().getIdentification())
        value.display->setup(getContext(), converter, converterOptions(converter));
    value.display->setValue(number);
    return shown;
}

void PDDeviceScalarValues::writeDisplayedType(const QString &path, const QString &type)
{
    // Waited for, so that no write of the element is under way when a handler reads the type:
    // one that read the old type while the new one was still being written would write it back.
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, type, Bramlet::Notification::PostUpdate);
}

void PDDeviceScalarValues::onQSignalLabelMenuActionTriggered(QAction *action)
{
    if (action != m_qiecAction && action != m_qmaxAction)
        return;
    const QString type = showSignalPage(action == m_qmaxAction);
    if (ConfigurationAttributes::ReadText(getAppConfig(), m_signalTypePath) != type)
        writeDisplayedType(m_signalTypePath, type);
}

void PDDeviceScalarValues::onVoltageLabelMenuActionTriggered(QAction *action)
{
    if (action != m_voltageAction && action != m_voltagePeakAction)
        return;
    const QString type = showVoltagePage(action == m_voltagePeakAction);
    if (ConfigurationAttributes::ReadText(getAppConfig(), m_voltageTypePath) != type)
        writeDisplayedType(m_voltageTypePath, type);
}

QString PDDeviceScalarValues::showSignalPage(const bool &qmax)
{
    m_form->swSignalValueContainer->setCurrentWidget(qmax ? m_form->swPageQmax
                                                          : m_form->swPageQiec);
    (qmax ? m_qmaxAction : m_qiecAction)->setChecked(true);
    return ScalarSignalTypes.at(qmax ? ScalarPeakType : 2);
}

QString PDDeviceScalarValues::showVoltagePage(const bool &peak)
{
    m_form->swVoltageValueContainer->setCurrentWidget(peak ? m_form->swPageVoltagePeak
                                                           : m_form->swPageVoltage);
    (peak ? m_voltagePeakAction : m_voltageAction)->setChecked(true);
    return ScalarVoltageTypes.at(peak ? ScalarPeakType : 2);
}

// The stored type is shown as it was read; only a text that names no type is written back, as
// the type shown. A second read here could see a later choice and write the earlier one over it.
void PDDeviceScalarValues::showSignalValueByType(const QString &type)
{
    const QString shown = showSignalPage(ScalarTypeId(ScalarSignalTypes, type) == ScalarPeakType);
    if (type != shown)
        writeDisplayedType(m_signalTypePath, shown);
}

void PDDeviceScalarValues::showVoltageValueByType(const QString &type)
{
    const QString shown = showVoltagePage(ScalarTypeId(ScalarVoltageTypes, type) == ScalarPeakType);
    if (type != shown)
        writeDisplayedType(m_voltageTypePath, shown);
}

void PDDeviceScalarValues::setupEventFilter()
{
    for (QWidget *widget :
         {static_cast<QWidget *>(m_form->swPageQiec), static_cast<QWidget *>(m_form->swPageQmax),
          static_cast<QWidget *>(m_form->swPageVoltage),
          static_cast<QWidget *>(m_form->swPageVoltagePeak),
          static_cast<QWidget *>(m_form->lblSignalValueCaption),
          static_cast<QWidget *>(m_form->lblSignalQmaxValueCaption),
          static_cast<QWidget *>(m_form->lblVoltageCaption),
          static_cast<QWidget *>(m_form->lblVoltagePeakCaption)})
        widget->installEventFilter(this);
}

bool PDDeviceScalarValues::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (!press || static_cast<QMouseEvent *>(event)->button() != Qt::RightButton)
        return LayoutElementWidget::eventFilter(watched, event);
    // A right click on a caption is taken as one on its page.
    QObject *page = watched;
    if (qobject_cast<QLabel *>(watched))
        page = watched->parent();
    for (const MenuBinding &binding : qAsConst(m_menuBindings)) {
        if (binding.page != page || !binding.display || !binding.menu)
            continue;
        const QPoint position = static_cast<QMouseEvent *>(event)->globalPos();
        const QRect displayArea(binding.display->mapToGlobal(QPoint(0, 0)),
                                binding.display->size());
        if (displayArea.contains(position))
            return false;
        binding.menu->exec(position);
        return true;
    }
    return LayoutElementWidget::eventFilter(watched, event);
}

} // namespace CommonDRELM::LayoutElements
