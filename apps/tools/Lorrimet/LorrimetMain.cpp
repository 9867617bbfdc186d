#include "LorrimetMain.h"

#include "ToolSettings.h"
#include "ui_LorrimetMain.h"

#include <Shared/Helpers/Helpers.h>

#include <Utilities/Logging/CustomLogSink.h>

#include <initializer_list>

LorrimetMain::LorrimetMain(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationMainWidget(context, QStringLiteral(MODULE_NAME), nullptr)
    , m_maximumMessages(Tools::MaximumLogMessages())
    , m_ui(std::make_unique<Ui::LorrimetMain>())
    , m_sink(new Utilities::Logging::CustomLogSink(false),
             [](Utilities::Logging::CustomLogSink *sink) { sink->deleteLater(); })
{
    setObjectName(QStringLiteral("LorrimetMain"));
    // The form connects the slots by their names.
    m_ui->setupUi(this);
    m_ui->logMessages->document()->setMaximumBlockCount(m_maximumMessages);

    m_ui->labelStatistics->clear();
    setControlsVisible(m_ui->cbEndabled->isChecked());
    m_ui->comboBoxMinimumLogLevel->addItem(QStringLiteral("All messages"));
    for (const QString &level : Shared::Logging::LogLevel::GetLogLevelStrings())
        m_ui->comboBoxMinimumLogLevel->addItem(level.toUpper());
    m_ui->comboBoxMinimumLogLevel->setCurrentIndex(0);
    connect(m_sink.get(), &Utilities::Logging::CustomLogSink::messageReceived, this,
            &LorrimetMain::onMessageReceived);
}

LorrimetMain::~LorrimetMain()
{
    releaseSink();
}

void LorrimetMain::handleDeleteEvent()
{
    releaseSink();
}

void LorrimetMain::releaseSink()
{
    if (!m_sink)
        return;
    disconnect(m_sink.get(), nullptr, this, nullptr);
    m_sink.reset();
}

void LorrimetMain::setControlsVisible(bool visible)
{
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_ui->comboBoxMinimumLogLevel, m_ui->edtSourceFilter, m_ui->btnClearLog,
             m_ui->logMessages, m_ui->labelFilterLevel, m_ui->labelFilterMessage})
        control->setVisible(visible);
}

void LorrimetMain::onMessageReceived(const Shared::Logging::LogLevel &level,
                                     const QString &strMessage)
{
    if (!m_ui->cbEndabled->isChecked())
        return;
    m_stored.append({QDateTime::currentDateTime(), level, strMessage});
    if (!isShown(m_stored.last()))
        ++m_hidden;
    if (m_stored.size() > m_maximumMessages && !isShown(m_stored.takeFirst()))
        --m_hidden;
    showMessage(m_stored.last());
    updateStatistics();
}

bool LorrimetMain::isShown(const Message &message) const
{
    const QString levelText = Shared::Logging::LogLevel::Text(message.level.getLogLevel());
    const int position =
        m_ui->comboBoxMinimumLogLevel->findText(levelText.toUpper(), Qt::MatchFixedString);
    if (position < m_ui->comboBoxMinimumLogLevel->currentIndex())
        return false;
    QString pattern = m_ui->edtSourceFilter->text();
    if (pattern.isEmpty())
        return true;
    if (!Shared::IsWildcardString(pattern))
        pattern = QStringLiteral("*%1*").arg(pattern);
    return Shared::WildcardStringCompare(message.text.constData(), pattern.constData());
}

void LorrimetMain::showMessage(const Message &message)
{
    if (!m_ui->cbEndabled->isChecked() || !isShown(message))
        return;
    m_ui->logMessages->append(QStringLiteral("[%1] %2 %3")
                                  .arg(message.received.toString(Qt::TextDate),
                                       Shared::Logging::LogLevel::Text(message.level.getLogLevel()),
                                       message.text));
}

void LorrimetMain::refilter()
{
    m_ui->logMessages->clear();
    m_hidden = 0;
    for (const Message &message : qAsConst(m_stored)) {
        if (!isShown(message))
            ++m_hidden;
        showMessage(message);
    }
    updateStatistics();
}

void LorrimetMain::updateStatistics()
{
    m_ui->labelStatistics->clear();
    if (!m_ui->cbEndabled->isChecked())
        return;
    if (m_stored.isEmpty()) {
        m_ui->labelStatistics->setText(tr("Filtered no messages"));
        return;
    }
    m_ui->labelStatistics->setText(
        tr("Filtered %1 of %2 messages").arg(m_hidden).arg(m_stored.size()));
}

void LorrimetMain::on_btnClearLog_clicked()
{
    m_stored.clear();
    m_hidden = 0;
    m_ui->logMessages->clear();
    updateStatistics();
}

void LorrimetMain::on_comboBoxMinimumLogLevel_activated(const QString &)
{
    refilter();
}

void LorrimetMain::on_edtSourceFilter_textChanged(const QString &)
{
    refilter();
}

void LorrimetMain::on_cbEndabled_clicked()
{
    m_ui->labelStatistics->clear();
    setControlsVisible(m_ui->cbEndabled->isChecked());
}
