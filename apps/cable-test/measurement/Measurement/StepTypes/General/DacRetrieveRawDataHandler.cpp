/*
 * Turns a pending retrieve_data request into one get_data exchange and one final answer.
 * executeStepInternal takes the request, opens its number and writes the message;
 * onGetDataResponse then handles the reports, passing on progress, failing the request or handing
 * the bytes to processData on a pool thread. The parse result comes back through
 * m_processingWatcher, and publishResponse closes the request on success, failure and time-out
 * alike. m_requestNumber, m_parsedRequestNumber and m_openRequest keep late results of one request
 * out of the next.
 */
#include "Measurement/StepTypes/General/DacRetrieveRawDataHandler.h"

#include <Measurement/StepTypes/utils/PellwickStepTypeSelfRegistration.h>
#include <Measurement/StepTypes/utils/ProtocolAnswer.h>
#include <Measurement/StepTypes/utils/SequenceVariables.h>

#include <DacUtils/DeletedLater.h>
#include <DacUtils/GetOrCreateDataEntry.h>
#include <Devices/Device.h>
#include <Devices/utils/DeviceHardwareParameter.h>

#include <CommonDRELM/Data/ExtendedResponseData.h>
#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>
#include <CommonDRELM/Devices/utils/DeviceUtils.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QDataStream>
#include <QJsonDocument>
#include <QPointer>
#include <QtConcurrent>

#include <algorithm>
#include <atomic>

namespace Measurement::StepTypes::General {
namespace {

const utils::FixedStepTypeSelfRegistration<DacRetrieveRawDataHandler>
    DacRetrieveRawDataHandlerRegistration({QStringLiteral("dac.general.raw_data_request")},
                                          utils::RegistrationInstance());

const QString cRetrieveData = QStringLiteral("retrieve_data");
const QString cRetrieveGetData = QStringLiteral("get_data");
const QString cRetrieveDecimation = QStringLiteral("decimation_factor");

// Atomic, so the setter may run in another thread than the handlers. The value is read again at
// each start of the response timer: a change takes effect from the next start, not for a countdown
// already running.
std::atomic<int> &RetrieveResponseTimeout()
{
    static std::atomic<int> milliseconds{30000};
    return milliseconds;
}

QString RetrieveAnswerText(const QJsonObject &answer)
{
    return QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Indented));
}

// Copies the values out, so that the parse on the pool thread needs no access to the device. The
// two flags stay separate to let processData log which of the two was absent; without hardware
// parameters the numbers keep their defaults, 0.0 and 1.0.
DacRetrieveRawDataHandler::ShotHardware RetrieveHardwareNow(
    const std::shared_ptr<CommonDRELM::Devices::DeviceRequestResponseProvider> &provider)
{
    DacRetrieveRawDataHandler::ShotHardware values;
    const auto device =
        Devices::utils::GetDevice(provider->getDeviceContext(Shared::GuiContexts::Modules));
    const auto hardware = device ? device->getHardwareParameter() : nullptr;
    values.device = bool(device);
    values.hardware = bool(hardware);
    if (hardware) {
        values.sampleRate = hardware->getAdcSampleFrequency();
        values.pdCorrection = hardware->getPdHardwareCorrection(
            provider->getResponseForParameter(QStringLiteral("attenuator_index")).toInt());
    }
    return values;
}

} // namespace

DacRetrieveRawDataHandler::DacRetrieveRawDataHandler()
{
    // Single shot: one silence gives one failure. Each start() during a running countdown begins
    // it anew, which is how reports extend the wait.
    m_responseTimer.setSingleShot(true);
    m_responseTimer.setInterval(RetrieveResponseTimeout().load());
    connect(&m_responseTimer, &QTimer::timeout, this,
            [this] { publishResponse(true, QStringLiteral("abort request")); });
    // The watcher delivers this signal in its own thread, so the request is answered there and not
    // on the pool thread. Example: request 4 times out while its parse runs and request 5 is
    // taken; when the parse ends, 4 != 5 and the result is dropped.
    connect(&m_processingWatcher, &QFutureWatcher<QString>::finished, this, [this] {
        // A parse that outlived its request answers neither it nor the next one.
        if (m_parsedRequestNumber != m_requestNumber || m_request.isEmpty() || !m_requestWritten)
            return;
        // Stored before publishResponse, which reads m_dataUuid to add "data_uuid" to the answer.
        // An empty uuid stands for each way processData can end without an element, so it is
        // answered as a failure.
        m_dataUuid = m_processingWatcher.result();
        publishResponse(m_dataUuid.isEmpty(),
                        m_dataUuid.isEmpty() ? QStringLiteral("no samples stored") : QString());
    });
}

// The parse tasks hold a plain this pointer and read members such as m_openRequest and
// m_rawDataEntry, so these waits have to come before the members are destroyed. They block the
// destroying thread for as long as a parse runs.
DacRetrieveRawDataHandler::~DacRetrieveRawDataHandler()
{
    // The parse of the latest request ends before the step goes, as its element is its answer;
    // the earlier ones still use the device and the core.
    m_processingWatcher.waitForFinished();
    for (QFuture<QString> &parse : m_earlierParses)
        parse.waitForFinished();
}

// A sample takes 2 bytes per channel, hence the minimum of 2 * channels: data type 1 needs at
// least 2 bytes, data type 2 at least 4, so 3 bytes of type 2 store nothing. Other data types give
// 0 channels and are refused before the parser is called. Each early return yields an empty uuid,
// which the finished handler turns into a failed answer.
QString DacRetrieveRawDataHandler::processData(const QByteArray &bytes, const int dataType,
                                               const quint64 request,
                                               const ShotHardware &hardware) const
{
    using namespace CommonDRELM::Entries::Results::Space2D;
    SampleInformationV1 pd;
    SampleInformationV1 tv;
    // Data type 1 carries PD samples, data type 2 PD and TV samples in pairs, in the network's
    // byte order.
    const int channels = dataType == 1 || dataType == 2 ? dataType : 0;
    // A transfer without one whole sample is no shot.
    if (channels == 0 || bytes.size() < 2 * channels) {
        MODULE_LOG().warning() << "DacRetrieveRawDataHandler::processData() the transfer holds no "
                                  "samples, data type="
                               << dataType << ", bytes=" << bytes.size() << ", nothing stored";
        return QString();
    }
    Devices::utils::ParseRawSampleData(bytes, QDataStream::BigEndian, channels, pd, tv);
    if (!hardware.device) {
        MODULE_LOG().debug()
            << "DacRetrieveRawDataHandler::processData() could not retrieve the device instance";
        return QString();
    }
    if (!hardware.hardware) {
        MODULE_LOG().debug()
            << "DacRetrieveRawDataHandler::processData() could not retrieve the device hardware "
               "parameter "
            << "instance";
        return QString();
    }
    namespace RawDataNames = CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames;
    auto record = std::make_shared<DacRawDataV1>();
    record->setValue(RawDataNames::SamplesPd, pd);
    record->setValue(RawDataNames::SamplesTv, tv);
    // Only the sample rate and the PD hardware correction come from the device; the other three
    // factors are stored as a constant 1.0.
    record->setValue(RawDataNames::SampleRate, hardware.sampleRate);
    record->setValue(RawDataNames::PdHardwareCorrection, hardware.pdCorrection);
    record->setValue(RawDataNames::PdCalibration, 1.0);
    record->setValue(RawDataNames::TvHardwareCorrection, 1.0);
    record->setValue(RawDataNames::TvCalibration, 1.0);
    // Checked after the parse, just before the append, because the request may time out while the
    // samples are parsed. Numbers start at 1 and publishResponse stores 0, so a closed request
    // matches nothing: for request 4, both 0 (closed) and 5 (a later one) end here.
    if (m_openRequest.load() != request) {
        MODULE_LOG().debug() << "DacRetrieveRawDataHandler::processData() the request ended "
                                "before its data were parsed, nothing stored";
        return QString();
    }
    // A null entry gives the same empty uuid as an append that returned none, so both share the
    // warning below.
    const QString uuid = m_rawDataEntry
                             ? m_rawDataEntry->getManipulationInterface()->appendDataElement(
                                   CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
                                   QVariant::fromValue(record), Bramlet::Notification::PostCreate)
                             : QString();
    if (uuid.isEmpty())
        MODULE_LOG().warning() << "DacRetrieveRawDataHandler::processData() could not append "
                                  "new data element to application data";
    return uuid;
}

void DacRetrieveRawDataHandler::setResponseTimeout(int milliseconds)
{
    RetrieveResponseTimeout().store(milliseconds);
}

QRegExp DacRetrieveRawDataHandler::getParameterRegExp(const QString &parameterName) const
{
    Q_UNUSED(parameterName)
    return QRegExp();
}

// Before the first successful prepare() m_retrievePending is null, so the first call takes the
// full path, which sets the flag up. A step that is already executing also goes to the base class.
QString DacRetrieveRawDataHandler::executeStep(const StepExecutionContainer &container)
{
    // The device's retrieval loop polls twenty times a second and nearly always finds nothing:
    // such a pass has nothing to wait for, so it ends as the loop's pass would, without the loop.
    if (m_retrievePending && !m_retrievePending->load(std::memory_order_acquire) &&
        !isExecuting()) {
        setResult(QStringLiteral("finish"), false);
        return getResult();
    }
    return EventLoopStepTypeProvider::executeStep(container);
}

// m_provider doubles as the mark of a finished preparation. While it is null each run tries again;
// once set, the device path is not read again and the step stays with that device. A null raw-data
// entry does not fail the preparation, it shows up later as an empty uuid in processData.
bool DacRetrieveRawDataHandler::prepare(const StepExecutionContainer &container)
{
    if (m_provider)
        return true;
    const QString devicePath = utils::SequenceDevicePath(container);
    if (devicePath.isEmpty())
        return false;
    m_provider = CommonDRELM::Devices::utils::GetDeviceRequestResponseProvider(devicePath);
    if (!m_provider)
        return false;
    m_retrievePending = m_provider->pendingFlagForParameter(cRetrieveData);
    m_rawDataEntry =
        DacUtils::GetOrCreateDataEntry<CommonDRELM::Entries::Results::Space2D::DacRawDataV1>(
            m_provider->getDeviceIdentification(), QString(), Bramlet::AppData::Volatile, true);
    return true;
}

// Takes one request and returns while it is still in progress; the final result is set later by
// publishResponse. Without a provider the step ends with "ERROR", without a pending request with
// "finish".
bool DacRetrieveRawDataHandler::executeStepInternal(const StepExecutionContainer &container)
{
    if (!prepare(container)) {
        setResult(QStringLiteral("ERROR"), true);
        return false;
    }
    if (!m_provider->hasRequestPendingForParameter(cRetrieveData)) {
        setResult(QStringLiteral("finish"), true);
        return true;
    }
    m_requestClock.restart();
    m_request = m_provider->getRequestForParameter(cRetrieveData);
    // From here on a parse of an earlier request no longer matches and appends nothing.
    m_openRequest.store(++m_requestNumber);
    // A failure of this request would otherwise carry the uuid of the previous shot, as
    // publishResponse adds whatever is stored here.
    m_dataUuid.clear();

    QJsonObject message =
        m_provider->getProtocolMessageRequestBuilder().buildMessage(cRetrieveGetData);
    // The factor is filled in only if the protocol's message has such a field. A pending
    // decimation request is answered with the very value it asked for and used for this transfer;
    // otherwise the last response for the parameter is reused.
    if (message.contains(cRetrieveDecimation)) {
        QVariant decimation;
        if (m_provider->hasRequestPendingForParameter(cRetrieveDecimation)) {
            auto request = m_provider->getRequestForParameter(cRetrieveDecimation);
            decimation = request.getRequestValue();
            request.finish(decimation);
        } else {
            decimation = m_provider->getResponseForParameter(cRetrieveDecimation);
        }
        message.insert(cRetrieveDecimation, QJsonValue::fromVariant(decimation));
    }
    // Negative means no figure yet: the requester sees "busy" without a "progress" field before
    // get_data is written.
    publishProgress(-1);

    const QString path = m_provider->getProtocolMethodPath(cRetrieveGetData);
    m_responseWatcher = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
        m_provider->getAppConfig(), path, true, false);
    // The handler can be called after this step is gone, so it holds a guarded pointer, which
    // becomes null, instead of this.
    const QPointer<DacRetrieveRawDataHandler> self(this);
    m_responseWatcher->connectUpdateHandler<QVariant>(
        std::function<void(const QVariant &)>([self](const QVariant &value) {
            if (self)
                self->onGetDataResponse(value);
        }));
    // The activation hands over, in this call, what the path reported before: answers to
    // earlier requests (a late failure of a transfer that timed out), never to this one.
    m_responseWatcher->setActive(true);
    m_responseTimer.start(RetrieveResponseTimeout().load());
    // Result, timer and m_requestWritten are all set before the write. Should an answer arrive
    // within the write call, it is accepted, and the "finish" it leads to is not overwritten by
    // "pending".
    setResult(QStringLiteral("pending"), false);
    m_requestWritten = true;
    m_provider->getAppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
        path, QVariant::fromValue(QJsonDocument(message)), Bramlet::Notification::AnyUpdatePoint);
    return true;
}

// The answer starts from the JSON object of the request itself, so the requester gets its own
// fields back with the status added. A pending of 0 is reported as progress 0, a negative one
// leaves the field out.
void DacRetrieveRawDataHandler::publishProgress(const int &pending)
{
    QJsonObject answer = Shared::ConvertVariantToJsonDocument(m_request.getRequestValue()).object();
    answer.insert(QStringLiteral("status"), QStringLiteral("busy"));
    if (pending >= 0)
        answer.insert(QStringLiteral("progress"), pending);
    m_request.progress(RetrieveAnswerText(answer), false);
}

void DacRetrieveRawDataHandler::onGetDataResponse(const QVariant &value)
{
    using Response = CommonDRELM::Data::ExtendedResponseDataConstPtr;
    if (m_request.isEmpty() || !m_requestWritten)
        return;
    // Any report for the open request restarts the countdown, so the limit applies to the silence
    // and not to the whole transfer: at 30000 ms, reports 20 s apart keep a transfer of two
    // minutes alive. The last restart also limits the parse, which has to end before the timer
    // does.
    m_responseTimer.start(RetrieveResponseTimeout().load());
    QVariant converted = value;
    // convert() changes the variant in place, hence the copy. The untouched value is still needed
    // for the protocol's error text.
    if (!converted.convert(qMetaTypeId<Response>())) {
        // The device protocol's failure (a time-out, a closed connection) says what happened.
        const QString error =
            utils::ProtocolAnswerObject(value).value(QLatin1String("error")).toString();
        publishResponse(true, error.isEmpty() ? QStringLiteral("invalid data container") : error);
        return;
    }
    const Response response = converted.value<Response>();
    // The conversion can succeed and still yield a null pointer, so this check is needed before
    // the first dereference.
    if (!response) {
        publishResponse(true, QStringLiteral("extended data is nullptr"));
        return;
    }
    const QJsonObject document = response->getJsonDocument().object();
    const QString status = document.value(QStringLiteral("status")).toString();
    switch (int(response->getResponseStatus())) {
    case 1:
        // Without a "pending" field toInt gives -1, which publishProgress leaves out.
        publishProgress(document.value(QStringLiteral("pending")).toInt(-1));
        break;
    case 2:
        // A transfer the test set failed carries no shot, whatever bytes come with it.
        if (status != QLatin1String("success")) {
            const QString error = document.value(QStringLiteral("error")).toString();
            MODULE_LOG().warning() << "DacRetrieveRawDataHandler::onGetDataResponse() the "
                                      "transfer failed, status="
                                   << status << ", error=" << error;
            // With neither an error nor a status text, the reason is empty and publishResponse
            // omits "additional_information".
            publishResponse(true, error.isEmpty() ? status : error);
            return;
        }
        // Starts one parse per request: the number is recorded first, so a repeated completion
        // report for the same request falls through without effect.
        if (m_parsedRequestNumber != m_requestNumber) {
            m_parsedRequestNumber = m_requestNumber;
            const int dataType = document.value(QStringLiteral("data_type")).toInt(0);
            // Drops the parses that have ended, so the list holds no more than those still
            // running.
            m_earlierParses.erase(
                std::remove_if(m_earlierParses.begin(), m_earlierParses.end(),
                               [](const QFuture<QString> &parse) { return parse.isFinished(); }),
                m_earlierParses.end());
            // setFuture below stops watching the old parse without waiting for it. Keeping its
            // future here lets the destructor still wait for it.
            if (!m_processingWatcher.future().isFinished())
                m_earlierParses.append(m_processingWatcher.future());
            // The transfer's bytes are taken from the protocol's responses, so that they go once
            // parsed.
            m_processingWatcher.setFuture(QtConcurrent::run(
                [this, bytes = response->takeDataBytes(), dataType, request = m_requestNumber,
                 hardware = RetrieveHardwareNow(m_provider)] {
                    // Runs on the pool thread. The captured bytes, number and hardware values were
                    // evaluated in the calling thread before the task was queued.
                    return processData(bytes, dataType, request, hardware);
                }));
        }
        break;
    default:
        MODULE_LOG().warning() << "DacRetrieveRawDataHandler::onGetDataResponse() the transfer "
                                  "ended without data, response status="
                               << int(response->getResponseStatus());
        publishResponse(true, QStringLiteral("empty transfer"));
        break;
    }
}

// The common end of a taken request. The step's own result is "finish" even for a failure; whether
// the retrieval worked is told only in the answer, by "status" and "data_uuid".
void DacRetrieveRawDataHandler::publishResponse(const bool &failed,
                                                const QString &additionalInformation)
{
    m_responseTimer.stop();
    // Closed before the answer is built, so that a parse still running finds its number gone as
    // early as possible.
    m_openRequest.store(0);
    QJsonObject answer = Shared::ConvertVariantToJsonDocument(m_request.getRequestValue()).object();
    answer.insert(QStringLiteral("status"),
                  failed ? QStringLiteral("failed") : QStringLiteral("finished"));
    if (!additionalInformation.isEmpty())
        answer.insert(QStringLiteral("additional_information"), additionalInformation);
    if (!m_dataUuid.isEmpty())
        answer.insert(QStringLiteral("data_uuid"), m_dataUuid);
    answer.remove(QStringLiteral("progress"));
    m_request.finish(RetrieveAnswerText(answer));
    // The request value has been read and finished above, so it can go now. The empty request and
    // the cleared flag make later reports and parse results return at once instead of answering
    // twice.
    m_request = CommonDRELM::Devices::Interfaces::Request();
    m_requestWritten = false;
    // This may run inside the watcher's own update handler, when onGetDataResponse reports a
    // failure.
    m_responseWatcher.reset();
    MODULE_LOG().debug()
        << "DacRetrieveRawDataHandler::publishResponse() finished raw data publishing within "
        << m_requestClock.elapsed() << "ms, optionalInformation='" << additionalInformation << "'";
    setResult(QStringLiteral("finish"), true);
}

} // namespace Measurement::StepTypes::General
