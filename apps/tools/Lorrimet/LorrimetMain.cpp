/*
 * Moves log messages from the logging threads to the view in stages: the sink's connection fills
 * the inbox under its mutex, and the GUI thread swaps that into m_arrived, stores the messages in
 * m_stored and offers them to the view. The indexes m_nextArrived and m_nextToShow mark how far
 * the last two stages have come, so a turn can stop anywhere and resume. Whatever adds, drops or
 * refilters stored messages must also keep m_hidden, m_nextToShow and m_viewExcess in step.
 * Releasing the sink first cuts the inbox off from the page, then drops the connection.
 */
#include "LorrimetMain.h"

#include "TextViewAppend.h"
#include "ToolSettings.h"
#include "ui_LorrimetMain.h"

#include <Shared/Helpers/Helpers.h>

#include <Utilities/Logging/CustomLogSink.h>

#include <QElapsedTimer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <initializer_list>

namespace {

// New lines reach the view at most this often; a batch takes at most the budget, and what is
// left waits for the next turn of the event loop.
const int LorrimetShowIntervalMs = 50;
const qint64 LorrimetShowBudgetMs = 20;

} // namespace

LorrimetMain::LorrimetMain(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationMainWidget(context, QStringLiteral(MODULE_NAME), nullptr)
    , m_batch(LorrimetShowBudgetMs)
    , m_maximumMessages(Tools::MaximumLogMessages())
    , m_ui(std::make_unique<Ui::LorrimetMain>())
    , m_sink(new Utilities::Logging::CustomLogSink(false),
             [](Utilities::Logging::CustomLogSink *sink) { sink->deleteLater(); })
{
    setObjectName(QStringLiteral("LorrimetMain"));
    // The form connects the slots by their names.
    m_ui->setupUi(this);
    // Single shot, so showPending() decides after each turn whether and when the next one follows.
    m_showTimer.setSingleShot(true);
    connect(&m_showTimer, &QTimer::timeout, this, &LorrimetMain::showPending);

    m_ui->labelStatistics->clear();
    setControlsVisible(m_ui->cbEndabled->isChecked());
    m_ui->comboBoxMinimumLogLevel->addItem(QStringLiteral("All messages"));
    for (const QString &level : Shared::Logging::LogLevel::GetLogLevelStrings())
        m_ui->comboBoxMinimumLogLevel->addItem(level.toUpper());
    m_ui->comboBoxMinimumLogLevel->setCurrentIndex(0);
    // Set before the connection exists, so the first message already finds its page.
    m_inbox->page = this;
    // Direct, in the logging thread: the inbox is shared with the sink's connection.
    const std::shared_ptr<Inbox> inbox = m_inbox;
    connect(
        m_sink.get(), &Utilities::Logging::CustomLogSink::messageReceived, m_sink.get(),
        [inbox](const Shared::Logging::LogLevel &level, const QString &message) {
            // Tested before locking, so a logging thread does not touch the mutex while logging is
            // off.
            if (!inbox->enabled.load())
                return;
            // The page cannot go while the lock is held.
            QMutexLocker locker(&inbox->mutex);
            if (inbox->page)
                inbox->page->onMessageReceived(level, message);
        },
        Qt::DirectConnection);
}

void LorrimetMain::onMessageReceived(const Shared::Logging::LogLevel &level,
                                     const QString &strMessage)
{
    // The time is taken on arrival, so waiting for a batch does not change what the line shows.
    m_inbox->messages.push_back({QDateTime::currentDateTime(), level, strMessage});
    // Just the message that finds the inbox empty posts a wake-up, so a burst of 1000 into an
    // empty inbox queues one call. The call is queued because the timer has to be started in the
    // page's own thread.
    if (m_inbox->messages.size() == 1)
        QMetaObject::invokeMethod(
            this, [this] { schedulePending(); }, Qt::QueuedConnection);
}

LorrimetMain::~LorrimetMain()
{
    releaseSink();
}

void LorrimetMain::handleDeleteEvent()
{
    releaseSink();
}

// Runs from the delete event and again from the destructor; the second run finds m_sink null and
// returns.
void LorrimetMain::releaseSink()
{
    if (!m_sink)
        return;
    {
        QMutexLocker locker(&m_inbox->mutex);
        // Taking the lock waits for a message being delivered; later ones find no page and are
        // dropped. The connection shares ownership of the inbox, so its mutex outlives the page if
        // a delivery is still under way.
        m_inbox->page = nullptr;
        m_inbox->messages.clear();
    }
    disconnect(m_sink.get(), &Utilities::Logging::CustomLogSink::messageReceived, nullptr, nullptr);
    m_sink.reset();
}

void LorrimetMain::setControlsVisible(bool visible)
{
    // The list type is spelled out because the controls are pointers to different widget classes,
    // from which no common type would be deduced.
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_ui->comboBoxMinimumLogLevel, m_ui->edtSourceFilter, m_ui->btnClearLog,
             m_ui->logMessages, m_ui->labelFilterLevel, m_ui->labelFilterMessage})
        control->setVisible(visible);
}

// Appends first and then drops at most one message, so the list never stays above the maximum.
// Both ends adjust m_hidden by the current filter, which is right only because refilter() recounts
// after a filter change.
void LorrimetMain::storeMessage(Message message)
{
    m_stored.append(std::move(message));
    if (!isShown(m_stored.last()))
        ++m_hidden;
    if (m_stored.size() > m_maximumMessages) {
        const bool shown = isShown(m_stored.takeFirst());
        if (!shown)
            --m_hidden;
        // Dropping the first message shifts every index down by one: with m_nextToShow at 10, the
        // message meant is now at 9. At 0 the dropped message was itself still waiting, so the
        // view has no line for it.
        if (m_nextToShow > 0) {
            --m_nextToShow;
            if (shown)
                ++m_viewExcess;
        }
    }
}

void LorrimetMain::clearView()
{
    m_ui->logMessages->clear();
    // An old excess would make the next trim remove lines of messages that are still stored.
    m_viewExcess = 0;
}

void LorrimetMain::trimView()
{
    // A twentieth of the kept messages at a time: the view holds at most that many lines of
    // messages already dropped.
    if (m_viewExcess == 0 || m_viewExcess < m_maximumMessages / 20)
        return;
    QTextDocument *const document = m_ui->logMessages->document();
    QTextCursor cursor(document);
    // Block numbers start at 0, so with an excess of 5000 the blocks 0 to 4999 go and block 5000
    // becomes the first. Without such a block the selection runs to the end and empties the view.
    const QTextBlock firstKept = document->findBlockByNumber(m_viewExcess);
    if (firstKept.isValid())
        cursor.setPosition(firstKept.position(), QTextCursor::KeepAnchor);
    else
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    m_viewExcess = 0;
}

// Rebuilds the cached filter when the combo box index or the text differs from the cached one; an
// empty levelPasses means it was never built. The reference is to the member itself, so a later
// call may change what it shows.
const LorrimetMain::Filter &LorrimetMain::currentFilter() const
{
    const int minimumIndex = m_ui->comboBoxMinimumLogLevel->currentIndex();
    const QString text = m_ui->edtSourceFilter->text();
    if (!m_filter.levelPasses.isEmpty() && minimumIndex == m_filter.minimumIndex &&
        text == m_filter.text)
        return m_filter;
    m_filter.minimumIndex = minimumIndex;
    m_filter.text = text;
    // A plain text matches anywhere in the message: "disk" becomes "*disk*". A text with wildcards
    // is used as typed, and an empty one stays empty, which isShown() takes as no text filter.
    m_filter.pattern =
        text.isEmpty() || Shared::IsWildcardString(text) ? text : QStringLiteral("*%1*").arg(text);
    // "All messages" sits at position 0, so a level found at position 3 passes the minimum indexes
    // 0 to 3. isShown() looks the result up by level value, which relies on VERBOSE being 0.
    m_filter.levelPasses.clear();
    for (int level = Shared::Logging::VERBOSE; level <= Shared::Logging::FATAL; ++level) {
        const QString levelText = Shared::Logging::LogLevel::Text(level);
        m_filter.levelPasses.append(m_ui->comboBoxMinimumLogLevel->findText(
                                        levelText.toUpper(), Qt::MatchFixedString) >= minimumIndex);
    }
    return m_filter;
}

// The text filter sees the message text alone, not the date or level that the view puts before it.
bool LorrimetMain::isShown(const Message &message) const
{
    const Filter &filter = currentFilter();
    const int level = message.level.getLogLevel();
    // A level without a name has no item: its position is -1.
    const bool levelPasses = level >= 0 && level < filter.levelPasses.size()
                                 ? filter.levelPasses.at(level)
                                 : -1 >= filter.minimumIndex;
    if (!levelPasses)
        return false;
    if (filter.pattern.isEmpty())
        return true;
    return Shared::WildcardStringCompare(message.text.constData(), filter.pattern.constData());
}

void LorrimetMain::schedulePending()
{
    if (!m_showTimer.isActive())
        m_showTimer.start(LorrimetShowIntervalMs);
}

void LorrimetMain::showPending()
{
    QElapsedTimer budget;
    budget.start();
    if (m_nextArrived == m_arrived.size()) {
        m_arrived.clear();
        m_nextArrived = 0;
        QMutexLocker locker(&m_inbox->mutex);
        // The lock covers just the swap, so storing and showing do not hold up the logging
        // threads. The inbox is left empty, and the next message counts as its first again.
        m_arrived.swap(m_inbox->messages);
    }
    const size_t firstArrived = m_nextArrived;
    while (m_nextArrived < m_arrived.size()) {
        storeMessage(std::move(m_arrived[m_nextArrived++]));
        // Storing stops after about half the budget, 10 of 20 ms, to leave time for the view. The
        // clock is read once per 256 messages to keep its cost down.
        if (m_nextArrived % 256 == 0 && budget.elapsed() >= LorrimetShowBudgetMs / 2)
            break;
    }
    if (m_nextArrived != firstArrived)
        updateStatistics();
    if (!m_ui->cbEndabled->isChecked()) {
        // Messages stored while logging is off are passed over by the view; refilter() sets the
        // index back to 0 and offers them again.
        m_nextToShow = m_stored.size();
        if (m_nextArrived < m_arrived.size())
            m_showTimer.start(0);
        return;
    }
    // Trimming comes before the appender is built, because that reads the scroll position and
    // whether the document is empty in its constructor.
    trimView();
    int sinceCheck = 0;
    int shownLines = 0;
    {
        Tools::TextViewAppend lines(m_ui->logMessages);
        while (m_nextToShow < m_stored.size()) {
            // The clock is read once every so many messages.
            if (++sinceCheck == 64) {
                sinceCheck = 0;
                if (budget.elapsed() >= LorrimetShowBudgetMs)
                    break;
            }
            if (shownLines == m_batch.lines())
                break;
            // The index moves on before the filter is asked, so a hidden message is not tested
            // again next turn. Hidden ones also count towards the clock check, so a filter that
            // hides nearly everything still yields.
            const Message &message = m_stored.at(m_nextToShow++);
            if (!isShown(message))
                continue;
            ++shownLines;
            const QString line =
                QStringLiteral("[%1] %2 %3")
                    .arg(message.received.toString(Qt::TextDate),
                         Shared::Logging::LogLevel::Text(message.level.getLogLevel()),
                         message.text);
            lines.append(line);
        }
    }
    // Measured after the appender's scope has closed, so the time includes ending the edit. With a
    // budget of 20 ms, a batch of 256 lines that took 30 ms shrinks to 128, and a full one that
    // took 8 ms grows to 384.
    m_batch.follow(budget.elapsed(), shownLines);
    if (m_nextArrived < m_arrived.size() || m_nextToShow < m_stored.size())
        m_showTimer.start(0);
}

// The hidden count is redone at once over all stored messages, while the lines come back in
// batches from index 0. Starting the timer with 0 also cuts short an interval already running.
void LorrimetMain::refilter()
{
    clearView();
    m_hidden = 0;
    for (const Message &message : qAsConst(m_stored)) {
        if (!isShown(message))
            ++m_hidden;
    }
    m_nextToShow = 0;
    m_showTimer.start(0);
    updateStatistics();
}

// The first number counts hidden messages, not shown ones: with 900 of 1000 hidden the label reads
// "Filtered 900 of 1000 messages".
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

// Clears what is stored and shown; messages still in the inbox or in m_arrived are not touched.
void LorrimetMain::on_btnClearLog_clicked()
{
    m_stored.clear();
    m_hidden = 0;
    m_nextToShow = 0;
    clearView();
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
    // Switching off stops the intake and hides the controls, but stored messages and the view's
    // lines are kept.
    m_inbox->enabled.store(m_ui->cbEndabled->isChecked());
    m_ui->labelStatistics->clear();
    setControlsVisible(m_ui->cbEndabled->isChecked());
}
