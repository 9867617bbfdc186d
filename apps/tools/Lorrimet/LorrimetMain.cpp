#include "LorrimetMain.h"

#include "ToolSettings.h"

#include <Shared/Helpers/Helpers.h>

#include <Utilities/Logging/CustomLogSink.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>

#include <initializer_list>

LorrimetMain::LorrimetMain(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationMainWidget(context, QStringLiteral(MODULE_NAME), nullptr)
    , m_maximumMessages(Tools::MaximumLogMessages())
    , m_sink(new Utilities::Logging::CustomLogSink(false),
             [](Utilities::Logging::CustomLogSink *sink) { sink->deleteLater(); })
{
    setObjectName(QStringLiteral("LorrimetMain"));
    setWindowTitle(tr("Form"));
    resize(439, 146);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto *row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    m_enabled = new QCheckBox(tr("Enable Logging"), this);
    m_enabled->setObjectName(QStringLiteral("cbEndabled"));
    m_labelFilterLevel = new QLabel(tr("Minimum log level:"), this);
    m_labelFilterLevel->setObjectName(QStringLiteral("labelFilterLevel"));
    m_minimumLevel = new QComboBox(this);
    m_minimumLevel->setObjectName(QStringLiteral("comboBoxMinimumLogLevel"));
    m_labelFilterMessage = new QLabel(tr("Filter messages:"), this);
    m_labelFilterMessage->setObjectName(QStringLiteral("labelFilterMessage"));
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("edtSourceFilter"));
    m_statistics = new QLabel(this);
    m_statistics->setObjectName(QStringLiteral("labelStatistics"));
    const QString levelTip = tr("Select a log level to be the minimum log level required for "
                                "messages to be displayed.");
    m_labelFilterLevel->setToolTip(levelTip);
    m_minimumLevel->setToolTip(levelTip);
    m_labelFilterMessage->setToolTip(
        tr("<html><head/><body><p>Enter a wildcard text to be matched agains the message "
           "information for each log entry.</p></body></html>"));
    m_filter->setToolTip(tr("Enter a wildcard text to be matched agains the source information "
                            "for each message."));
    row->addWidget(m_enabled);
    row->addWidget(m_labelFilterLevel);
    row->addWidget(m_minimumLevel);
    row->addWidget(m_labelFilterMessage);
    row->addWidget(m_filter);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->setStretch(5, 1);
    row->addWidget(m_statistics);
    grid->addLayout(row, 0, 0);
    m_messages = new QTextBrowser(this);
    m_messages->setObjectName(QStringLiteral("logMessages"));
    m_messages->document()->setMaximumBlockCount(m_maximumMessages);
    grid->addWidget(m_messages, 1, 0);
    m_clear = new QPushButton(tr("Clear log messages"), this);
    m_clear->setObjectName(QStringLiteral("btnClearLog"));
    m_clear->setFlat(true);
    grid->addWidget(m_clear, 2, 0);
    connect(m_clear, &QPushButton::clicked, this, &LorrimetMain::on_btnClearLog_clicked);
    connect(m_minimumLevel, &QComboBox::textActivated, this,
            &LorrimetMain::on_comboBoxMinimumLogLevel_activated);
    connect(m_filter, &QLineEdit::textChanged, this, &LorrimetMain::on_edtSourceFilter_textChanged);
    connect(m_enabled, &QCheckBox::clicked, this, &LorrimetMain::on_cbEndabled_clicked);

    m_statistics->clear();
    setControlsVisible(m_enabled->isChecked());
    m_minimumLevel->addItem(QStringLiteral("All messages"));
    for (const QString &level : Shared::Logging::LogLevel::GetLogLevelStrings())
        m_minimumLevel->addItem(level.toUpper());
    m_minimumLevel->setCurrentIndex(0);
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
    for (QWidget *control :
         std::initializer_list<QWidget *>{m_minimumLevel, m_filter, m_clear, m_messages,
                                          m_labelFilterLevel, m_labelFilterMessage})
        control->setVisible(visible);
}

void LorrimetMain::onMessageReceived(const Shared::Logging::LogLevel &level,
                                     const QString &strMessage)
{
    if (!m_enabled->isChecked())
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
    const int position = m_minimumLevel->findText(levelText.toUpper(), Qt::MatchFixedString);
    if (position < m_minimumLevel->currentIndex())
        return false;
    QString pattern = m_filter->text();
    if (pattern.isEmpty())
        return true;
    if (!Shared::IsWildcardString(pattern))
        pattern = QStringLiteral("*%1*").arg(pattern);
    return Shared::WildcardStringCompare(message.text.constData(), pattern.constData());
}

void LorrimetMain::showMessage(const Message &message)
{
    if (!m_enabled->isChecked() || !isShown(message))
        return;
    m_messages->append(QStringLiteral("[%1] %2 %3")
                           .arg(message.received.toString(Qt::TextDate),
                                Shared::Logging::LogLevel::Text(message.level.getLogLevel()),
                                message.text));
}

void LorrimetMain::refilter()
{
    m_messages->clear();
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
    m_statistics->clear();
    if (!m_enabled->isChecked())
        return;
    if (m_stored.isEmpty()) {
        m_statistics->setText(tr("Filtered no messages"));
        return;
    }
    m_statistics->setText(tr("Filtered %1 of %2 messages").arg(m_hidden).arg(m_stored.size()));
}

void LorrimetMain::on_btnClearLog_clicked()
{
    m_stored.clear();
    m_hidden = 0;
    m_messages->clear();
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
    m_statistics->clear();
    setControlsVisible(m_enabled->isChecked());
}
