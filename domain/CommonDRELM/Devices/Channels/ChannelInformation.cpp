#include "ChannelInformation.h"

#include <QCoreApplication>
#include <QStringList>

namespace CommonDRELM::Devices::Channels {

namespace {

// Text form and table form keys.
const QString ChannelIndexKey = QStringLiteral("index");
const QString ChannelCouplingKey = QStringLiteral("coupling_type");
const QString ChannelFunctionKey = QStringLiteral("function_type");
const QString ChannelSynchronisationKey = QStringLiteral("synchronisation_source_type");
const QString ChannelHardwareKey = QStringLiteral("hardware");
const QString ChannelNameKey = QStringLiteral("name");
const QString ChannelMultiplexerKey = QStringLiteral("multiplexer");
const QString ChannelSourceKey = QStringLiteral("source");
const QString ChannelDefaultEnabledKey = QStringLiteral("default_enabled");

// The conversions that the text form and the table form share.
ChannelInformation ChannelInformationFromTexts(const int &index, const QString &coupling,
                                               const QString &function,
                                               const QString &synchronisation,
                                               const QString &destination, const QString &name,
                                               const Hardware::MultiplexerType &multiplexer,
                                               const QString &source, const bool &defaultEnabled)
{
    return ChannelInformation(
        index, Hardware::utils::CouplingTypeFromString(coupling),
        Hardware::utils::FunctionTypeFromString(function),
        Hardware::utils::SynchronisationSourceTypeFromString(synchronisation),
        Hardware::HardwareDestination::ParseHardwareDestinationFromString(destination), name,
        multiplexer,
        Hardware::HardwareSourceConfiguration::ParseHardwareSourceConfigurationFromString(source),
        defaultEnabled);
}

} // namespace

ChannelInformation::ChannelInformation(
    const int &index, const Hardware::Coupling &coupling, const Hardware::Function &function,
    const Hardware::SynchronisationSource &synchronisation,
    const Hardware::HardwareDestination &destination, const QString &name,
    const Hardware::MultiplexerType &multiplexer,
    const Hardware::HardwareSourceConfiguration &sourceConfiguration, const bool &defaultEnabled)
    : m_index(index)
    , m_coupling(coupling)
    , m_function(function)
    , m_synchronisation(synchronisation)
    , m_destination(destination)
    , m_name(name)
    , m_multiplexer(multiplexer)
    , m_sourceConfiguration(sourceConfiguration)
    , m_defaultEnabled(defaultEnabled)
{}

ChannelInformation::~ChannelInformation() = default;

ChannelInformation ChannelInformation::ParseChannelInformationData(
    const int &index, const QMap<QString, QVariant> &data,
    const QList<Hardware::MultiplexerType> &multiplexers)
{
    const auto text = [&data](const char *key, const QString &missing) {
        const auto found = data.constFind(QLatin1String(key));
        return found == data.constEnd() ? missing : found.value().toString();
    };

    bool indexOk = false;
    const int dataIndex = data.value(QStringLiteral("Index")).toInt(&indexOk);

    Hardware::MultiplexerType multiplexer;
    const QString multiplexerType = text("HardwareSource", QString());
    if (!multiplexerType.isEmpty()) {
        for (const Hardware::MultiplexerType &candidate : multiplexers) {
            if (candidate.getMultiplexerTypeString() == multiplexerType) {
                multiplexer = candidate;
                break;
            }
        }
    }

    return ChannelInformationFromTexts(
        indexOk ? dataIndex : index, text("CouplingType", QStringLiteral("default")),
        text("FunctionType", QStringLiteral("pd")),
        text("SynchronisationSourceType", QStringLiteral("extern")),
        text("HardwareDestination", QString()), text("Name", QString()), multiplexer,
        text("HardwareSourceConfig", QString()),
        data.value(QStringLiteral("DefaultEnabled"), false).toBool());
}

ChannelInformation ChannelInformation::ParseChannelInformationFromString(const QString &text)
{
    QMap<QString, QString> items;
    for (const QString &part : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QStringList pair = part.split(QLatin1Char('='), Qt::SkipEmptyParts);
        if (pair.size() == 2)
            items.insert(pair.at(0), pair.at(1));
    }

    bool indexOk = false;
    const int index = items.value(ChannelIndexKey).toInt(&indexOk);
    const int defaultEnabled = items.value(ChannelDefaultEnabledKey).toInt();
    return ChannelInformationFromTexts(
        indexOk ? index : -1, items.value(ChannelCouplingKey), items.value(ChannelFunctionKey),
        items.value(ChannelSynchronisationKey, QStringLiteral("extern")),
        items.value(ChannelHardwareKey), items.value(ChannelNameKey),
        Hardware::MultiplexerType::ParseMultiplexerInformationFromString(
            items.value(ChannelMultiplexerKey)),
        items.value(ChannelSourceKey), defaultEnabled != 0);
}

QString ChannelInformation::getChannelInformationString() const
{
    const auto item = [](const QString &key, const QString &value) {
        return key + QLatin1Char('=') + value;
    };
    return QStringList{item(ChannelIndexKey, QString::number(m_index)),
                       item(ChannelCouplingKey, Hardware::utils::CouplingTypeToString(m_coupling)),
                       item(ChannelFunctionKey, Hardware::utils::FunctionTypeToString(m_function)),
                       item(ChannelSynchronisationKey,
                            Hardware::utils::SynchronisationSourceTypeToString(m_synchronisation)),
                       item(ChannelHardwareKey, m_destination.getHardwareDestinationString()),
                       item(ChannelNameKey, getChannelName()),
                       item(ChannelMultiplexerKey, m_multiplexer.getMultiplexerInformationString()),
                       item(ChannelSourceKey, m_sourceConfiguration.getSourceConfigurationString()),
                       item(ChannelDefaultEnabledKey,
                            m_defaultEnabled ? QStringLiteral("1") : QStringLiteral("0"))}
        .join(QLatin1Char('|'));
}

bool ChannelInformation::hasChannelName() const
{
    return !m_name.isEmpty();
}

QString ChannelInformation::getChannelName() const
{
    if (!m_name.isEmpty())
        return m_name;
    const char *pattern = QT_TRANSLATE_NOOP("QObject", "CH %1");
    if (m_function == Hardware::PdFunction && m_coupling == Hardware::UhfCoupling)
        pattern = QT_TRANSLATE_NOOP("QObject", "IN %1");
    else if (m_function == Hardware::PdFunction && m_coupling == Hardware::DefaultCoupling)
        pattern = QT_TRANSLATE_NOOP("QObject", "PD %1");
    else if (m_function == Hardware::GatingFunction)
        pattern = QT_TRANSLATE_NOOP("QObject", "GATING %1");
    else if (m_function == Hardware::VoltageFunction)
        pattern = QT_TRANSLATE_NOOP("QObject", "TV %1");
    else if (m_function == Hardware::InputFunction)
        pattern = QT_TRANSLATE_NOOP("QObject", "INPUT %1");
    return QCoreApplication::translate("QObject", pattern).arg(m_index + 1);
}

int ChannelInformation::getChannelIndex() const
{
    return m_index;
}

Hardware::Coupling ChannelInformation::getCouplingType() const
{
    return m_coupling;
}

Hardware::Function ChannelInformation::getFunctionType() const
{
    return m_function;
}

Hardware::SynchronisationSource ChannelInformation::getSynchronisationSourceType() const
{
    return m_synchronisation;
}

Hardware::HardwareDestination ChannelInformation::getHardwareDestination() const
{
    return m_destination;
}

Hardware::MultiplexerType ChannelInformation::getMultiplexerType() const
{
    return m_multiplexer;
}

Hardware::HardwareSourceConfiguration ChannelInformation::getHardwareSourceConfiguration() const
{
    return m_sourceConfiguration;
}

bool ChannelInformation::isDefaultEnabled() const
{
    return m_defaultEnabled;
}

bool ChannelInformation::isConnectedToMultiplexer() const
{
    return m_multiplexer.isValid();
}

bool ChannelInformation::isValid() const
{
    return m_index >= 0 && m_coupling != Hardware::NoCoupling &&
           m_function != Hardware::NoFunction && m_synchronisation != Hardware::NoSynchronisation &&
           m_destination.isValid();
}

} // namespace CommonDRELM::Devices::Channels
