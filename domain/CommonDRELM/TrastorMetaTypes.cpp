/*
 * Fills Qt's global meta type registry with the types, names, stream operators and converters that
 * the domain library needs. A constant at namespace scope triggers the work while the library
 * loads; it then goes through three groups in turn: values held by entries, values of connections,
 * and values of signals and widgets. From then on a QVariant can restore such values from stored
 * data by name, queued signals can copy them as arguments, and conversions to text, bytes or a
 * const pointer go through the converters added here. The registry is the state shared with other
 * modules, so a converter is added only where none exists.
 */
#include "CommonDRELM/TrastorMetaTypes.h"

#include "CommonDRELM/TrastorMetaTypes_p.h"

#include <CommonDRELM/ConnectionStatus.h>
#include <CommonDRELM/Connections/ActiveConnectionsCounter.h>
#include <CommonDRELM/Connections/ConnectionManager.h>
#include <CommonDRELM/Data/ExtendedResponseData.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Recording/PdGlobalNavigationType.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisRequestV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisResponseV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeakData.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodBlockV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleData.h>
#include <CommonDRELM/EnumerationTexts.h>
#include <CommonDRELM/Evaluation/DeviceEvaluatorEvent.h>
#include <CommonDRELM/Importer/DeviceReplayDataContainer.h>
#include <CommonDRELM/Protocols/ProtocolMessageResponse.h>
#include <CommonDRELM/Tools/CircularBuffer.h>
#include <CommonDRELM/Widgets/EntryDisplayWidgets/BasicDataEntryDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/FormattedMultiListPropertyDisplayWidget.h>
#include <SsdpDeviceDescription.h>
#include <SsdpMessage.h>

#include <Shared/Diagrams/Specification/SeriesSpecification.h>
#include <Shared/Interval.h>
#include <Utilities/ApplicationPlugins/ApplicationPluginController.h>
#include <Utilities/DataEntryMonitor.h>
#include <Utilities/StorageMonitor.h>

#include <QDateTime>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QPair>
#include <QVector>
#include <QVersionNumber>

namespace CommonDRELM {
namespace {

// Takes the name from the id that T was just given instead of having it spelled out, so the stream
// operators land on the very name under which T is registered. T needs both QDataStream operators
// visible here.
template<typename T> void RegisterTrastorStreamedType()
{
    qRegisterMetaTypeStreamOperators<T>(QMetaType::typeName(qRegisterMetaType<T>()));
}

// A converter that another module registered first is kept.
template<typename From, typename To, typename Function>
void RegisterTrastorConverter(Function function)
{
    // Qt holds one converter per pair of types and refuses a second with a warning, so the pair is
    // looked up first. Asking for both ids also registers the types if they were not yet known.
    if (!QMetaType::hasRegisteredConverterFunction(qMetaTypeId<From>(), qMetaTypeId<To>()))
        QMetaType::registerConverter<From, To>(function);
}

// A null pointer reads as an empty text.
QString TrastorExtendedResponseText(const Data::ExtendedResponseData *data)
{
    // Compact JSON comes out as UTF-8 bytes without line breaks, hence the explicit decoding.
    return data ? QString::fromUtf8(data->getJsonDocument().toJson(QJsonDocument::Compact))
                : QString();
}

// Values that entries hold: stored raw data names them, so they are read by name, also before
// any entry holding one was built.
void RegisterTrastorEntryValueTypes()
{
    namespace Space2D = Entries::Results::Space2D;
    using Candidate = Space2D::DacAnalysisResponseV1::ReflectionCandidate;

    RegisterDataEntryBaseTypes();
    // The text is the key by which a stored value finds its type and stream operators again.
    // Changing it would make data saved under the former name unreadable, even if the C++ type
    // stayed the same.
    qRegisterMetaType<Shared::DoubleInterval>("Shared::DoubleInterval");
    qRegisterMetaTypeStreamOperators<Shared::DoubleInterval>("Shared::DoubleInterval");
    qRegisterMetaType<QVector<Shared::DoubleInterval>>();
    qRegisterMetaTypeStreamOperators<QVector<Shared::DoubleInterval>>(
        "QVector<Shared::DoubleInterval>");
    qRegisterMetaType<Candidate>(
        "CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1::ReflectionCandidate");
    RegisterTrastorStreamedType<QVector<Candidate>>();
    RegisterTrastorStreamedType<QVector<Space2D::PeakData>>();
    RegisterTrastorStreamedType<QVector<Space2D::SampleData>>();
    qRegisterMetaType<Space2D::PlainSampleImage>();
    // Without a comparator QVariant compares custom values by address, and two variants holding
    // equal images separately would count as different.
    QMetaType::registerEqualsComparator<Space2D::PlainSampleImage>();
    RegisterTrastorConverter<Space2D::PlainSampleImage, QByteArray>(
        [](const Space2D::PlainSampleImage &image) { return image.compressed(); });
    RegisterTrastorStreamedType<QVector<Space2D::PeriodV2Ptr>>();
    // Works through the operators of Tools/CircularBuffer.h, which exist for double only; a ring
    // of another element type needs its own pair before it can be registered this way.
    RegisterTrastorStreamedType<Tools::CircularBuffer<double>>();
    RegisterTrastorStreamedType<Entries::Recording::PdGlobalNavigationType>();
    Entries::Test::RegisterDacTestSummaryContainerTypes();

    // Ranges of the search widgets travel inside QVariants.
    qRegisterMetaType<QPair<QDateTime, QDateTime>>();
    qRegisterMetaType<QPair<double, double>>();

    qRegisterMetaType<Data::ExtendedResponseDataPtr>("CommonDRELM::Data::ExtendedResponseDataPtr");
    qRegisterMetaType<Data::ExtendedResponseDataConstPtr>(
        "CommonDRELM::Data::ExtendedResponseDataConstPtr");
    // Both pointer types need their own converter, because the registry matches exact types; they
    // share the helper by handing it the raw pointer.
    RegisterTrastorConverter<Data::ExtendedResponseDataPtr, QString>(
        [](const Data::ExtendedResponseDataPtr &data) {
            return TrastorExtendedResponseText(data.get());
        });
    RegisterTrastorConverter<Data::ExtendedResponseDataConstPtr, QString>(
        [](const Data::ExtendedResponseDataConstPtr &data) {
            return TrastorExtendedResponseText(data.get());
        });
    // A QVariant holding the mutable pointer can thus be read as the const one; without this the
    // two types are unrelated to QVariant and the read would give a null pointer. The opposite
    // direction is not offered.
    RegisterTrastorConverter<Data::ExtendedResponseDataPtr, Data::ExtendedResponseDataConstPtr>(
        [](const Data::ExtendedResponseDataPtr &data) {
            return Data::ExtendedResponseDataConstPtr(data);
        });
}

// Gives one counter pointer type its name and a text form, which comes from the counter's own
// conversion to QString. It is called once for the mutable and once for the const pointer.
template<typename Pointer> void RegisterTrastorCounterType(const char *name)
{
    qRegisterMetaType<Pointer>(name);
    // An empty pointer has no text.
    RegisterTrastorConverter<Pointer, QString>(
        [](const Pointer &counter) { return counter ? QString(*counter) : QString(); });
}

// Values of connections, devices and attributes; queued signals find them by these names.
void RegisterTrastorConnectionTypes()
{
    qRegisterMetaType<ConnectionStatus>("CommonDRELM::ConnectionStatus");
    // A second name for a registered type becomes an alias of the same id. Signal signatures are
    // matched as text, so the qualified and the short spelling both have to be known.
    qRegisterMetaType<ConnectionStatus>("ConnectionStatus");
    qRegisterMetaType<ConnectionDisconnectReasons>("CommonDRELM::ConnectionDisconnectReasons");
    // Iterating a list registers its element type, so the pair comes first.
    qRegisterMetaType<QPair<QString, ConnectionStatus>>();
    qRegisterMetaType<Connections::ConnectionStatusList>(
        "CommonDRELM::Connections::ConnectionStatusList");
    qRegisterMetaType<Connections::ConnectionStatusList>("CommonDRELM::ConnectionStatusList");
    RegisterTrastorCounterType<Connections::ActiveConnectionsCounterPtr>(
        "CommonDRELM::Connections::ActiveConnectionsCounterPtr");
    RegisterTrastorCounterType<Connections::ActiveConnectionsCounterConstPtr>(
        "CommonDRELM::Connections::ActiveConnectionsCounterConstPtr");
    qRegisterMetaType<Connections::ConnectionManager::ConnectionPtr>(
        "Shared::Communication::Connections::ConnectionPtr");
    qRegisterMetaType<Connections::ConnectionManagerPtr>(
        "CommonDRELM::Connections::ConnectionManagerPtr");
    qRegisterMetaType<Protocols::ProtocolMessageResponse>(
        "CommonDRELM::Protocols::ProtocolMessageResponse");
    // The SSDP signals name these two without their namespace.
    qRegisterMetaType<SsdpMessage>("SsdpMessage");
    qRegisterMetaType<SsdpDeviceDescription>("SsdpDeviceDescription");
    qRegisterMetaType<QNetworkInterface>("QNetworkInterface");
    qRegisterMetaType<QHostAddress>("QHostAddress");
    qRegisterMetaType<QVersionNumber>("QVersionNumber");
    // To Qt this is a different type from QStringList and is not covered by it.
    qRegisterMetaType<QVector<QString>>("QVector<QString>");
}

// Values of the measurement, recording and replay signals and of the widgets.
void RegisterTrastorSignalTypes()
{
    // A queued connection copies each argument through its meta type; with an unknown name Qt
    // prints a warning and does not queue the call.
    qRegisterMetaType<GatingStatus>("CommonDRELM::GatingStatus");
    qRegisterMetaType<CalibrationStatus>("CommonDRELM::CalibrationStatus");
    qRegisterMetaType<CalibrationProcess>("CommonDRELM::CalibrationProcess");
    qRegisterMetaType<FilterType>("CommonDRELM::FilterType");
    qRegisterMetaType<Evaluation::DeviceEvaluatorEvent>(
        "CommonDRELM::Evaluation::DeviceEvaluatorEvent");
    // The channel index and parameter name of a recorder's change.
    qRegisterMetaType<QPair<int, QString>>();
    qRegisterMetaType<Importer::ReplayFileStatus>();
    // Two distinct types are called LoadStatus, here and in the next registration; the qualified
    // names keep them apart.
    qRegisterMetaType<Utilities::DataEntryMonitor::LoadStatus>(
        "Utilities::DataEntryMonitor::LoadStatus");
    qRegisterMetaType<Utilities::StorageMonitor::LoadStatus>(
        "Utilities::StorageMonitor::LoadStatus");
    qRegisterMetaType<Utilities::ApplicationPlugins::ApplicationPluginController::ApplicationEvent>(
        "Utilities::ApplicationPlugins::ApplicationPluginController::ApplicationEvent");
    qRegisterMetaType<Shared::Diagrams::Specification::SeriesSpecificationConstPtr>(
        "Shared::Diagrams::Specification::SeriesSpecificationConstPtr");
    qRegisterMetaType<Widgets::EntryDisplayWidgets::StringGenerator>(
        "CommonDRELM::Widgets::EntryDisplayWidgets::StringGenerator");
    // Registers the pointer, so a queued argument carries the address and not the widget. The name
    // is given without the namespace, and a lookup has to use this spelling.
    qRegisterMetaType<Widgets::PropertyDisplayWidgets::FormattedMultiListPropertyDisplayWidget *>(
        "FormattedMultiListPropertyDisplayWidget*");
}

// Exists for its initializer: the comma operator runs the registration and then yields true. This
// happens during static initialization, whose order across source files is not fixed, so nothing
// registered here may depend on another file's dynamically initialized globals.
[[maybe_unused]] const bool TrastorMetaTypesRegisteredAtLoad = (RegisterTrastorMetaTypes(), true);

} // namespace

void RegisterTrastorMetaTypes()
{
    // A local static is initialized once even if several threads arrive together; the others wait,
    // and later calls find the work done. None of the three functions may call back into this one,
    // since entering the initialization again on the same thread is undefined.
    static const bool registered = [] {
        RegisterTrastorEntryValueTypes();
        RegisterTrastorConnectionTypes();
        RegisterTrastorSignalTypes();
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace CommonDRELM
