#include "BasicLayoutElementLog.h"

#include "ui_BasicLayoutElementLog.h"

#include "ToolSettings.h"

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/Logging/CustomLogSink.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QDateTime>

namespace {

const Shared::Layout::LayoutElementSelfRegistration<BasicLayoutElementLog>
    BasicLayoutElementLogRegistration({QStringLiteral("Log"), QStringLiteral("Logging")});

} // namespace

BasicLayoutElementLog::BasicLayoutElementLog(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &)
    : QWidget(nullptr)
    , GuiContextVisitor(context)
    , m_ui(std::make_unique<Ui::BasicLayoutElementLog>())
{
    m_ui->setupUi(this);
    // The oldest lines go first once the installation's number is reached.
    m_ui->textBrowser->document()->setMaximumBlockCount(Tools::MaximumLogMessages());

    // The attribute keeps the sink alive; without it the sink goes at the end of this block.
    // Its last holder may be a repository task on a pool thread: the sink, a QObject of this
    // thread, is deleted here, never beside this element's own end.
    const std::shared_ptr<Utilities::Logging::CustomLogSink> sink(
        new Utilities::Logging::CustomLogSink(false),
        [](Utilities::Logging::CustomLogSink *own) { own->deleteLater(); });
    connect(sink.get(), &Utilities::Logging::CustomLogSink::messageReceived, this,
            &BasicLayoutElementLog::onMessageReceived);
    if (const auto repository = getAppConfig())
        repository->getAttributesManipulationInterface()->createCustomAttribute(
            getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("logging")), QVariant(),
            sink, Bramlet::Notification::AnyCreatePoint, Bramlet::AppConfig::ReadWriteAccess);
}

BasicLayoutElementLog::~BasicLayoutElementLog() = default;

void BasicLayoutElementLog::onMessageReceived(const Shared::Logging::LogLevel &level,
                                              const QString &strMessage)
{
    m_ui->textBrowser->append(QStringLiteral("[%1] %2 %3")
                                  .arg(QDateTime::currentDateTime().toString(Qt::TextDate),
                                       Shared::Logging::LogLevel::Text(level.getLogLevel()),
                                       strMessage));
}
