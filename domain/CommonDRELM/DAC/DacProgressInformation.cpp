/*
 * Keeps the last progress report of a test procedure and answers questions about it.
 * parseProgressInformation overwrites the stored values, while the running flag is set separately
 * through setRunning and decides whether most getters show those values or an empty default.
 * Reports can therefore be parsed before or after the flag is set, but reset clears the flag, so
 * it must be set again before the getters answer.
 */
#include "DacProgressInformation.h"

#include <CommonDRELM/ParseJsonDocument.h>

#include <Shared/Logging/Log.h>

namespace CommonDRELM::DAC::utils {

// A new record counts as finished, since no next shot is known, and as valid although nothing has
// been parsed yet.
DacProgressInformation::DacProgressInformation()
    : DacProgressInformation(QString(), QString(), QString(), false, QJsonObject(), false, false,
                             false, 0, 0)
{}

DacProgressInformation::DacProgressInformation(const QString &nextVoltage,
                                               const QString &currentVoltage,
                                               const QString &previousVoltage, const bool &hasHint,
                                               const QJsonObject &hint, const bool &hasCurrentShot,
                                               const bool &hasNextShot, const bool &running,
                                               const int &currentShot, const int &numberOfShots)
    : m_nextVoltage(nextVoltage)
    , m_currentVoltage(currentVoltage)
    , m_previousVoltage(previousVoltage)
    , m_hasHint(hasHint)
    , m_hint(hint)
    , m_hasCurrentShot(hasCurrentShot)
    , m_hasNextShot(hasNextShot)
    , m_running(running)
    , m_currentShot(currentShot)
    , m_numberOfShots(numberOfShots)
{}

// The delegated constructor takes no valid flag and leaves it at its default of true, so it has to
// be copied in the body. A new field must be added here and in the assignment operator, or copies
// lose it.
DacProgressInformation::DacProgressInformation(const DacProgressInformation &other)
    : DacProgressInformation(other.m_nextVoltage, other.m_currentVoltage, other.m_previousVoltage,
                             other.m_hasHint, other.m_hint, other.m_hasCurrentShot,
                             other.m_hasNextShot, other.m_running, other.m_currentShot,
                             other.m_numberOfShots)
{
    m_valid = other.m_valid;
}

DacProgressInformation &DacProgressInformation::operator=(const DacProgressInformation &other)
{
    m_nextVoltage = other.m_nextVoltage;
    m_currentVoltage = other.m_currentVoltage;
    m_previousVoltage = other.m_previousVoltage;
    m_hasHint = other.m_hasHint;
    m_hint = other.m_hint;
    m_hasCurrentShot = other.m_hasCurrentShot;
    m_hasNextShot = other.m_hasNextShot;
    m_running = other.m_running;
    m_currentShot = other.m_currentShot;
    m_numberOfShots = other.m_numberOfShots;
    m_valid = other.m_valid;
    return *this;
}

DacProgressInformation::~DacProgressInformation() = default;

void DacProgressInformation::parseProgressInformation(const QString &text)
{
    QJsonParseError error{};
    const QJsonDocument document = ParseJsonDocument(text, &error);
    m_valid = document.isObject();
    // Only logs and then goes on: the object taken from such a document is empty, so the shots
    // become 0 and the voltages empty instead of keeping the values of the previous report.
    if (!m_valid)
        MODULE_LOG().warning()
            << "DacProgressInformation::parseProgressInformation() the progress is not a JSON "
               "object: "
            << (document.isNull() ? error.errorString() : QStringLiteral("not an object"));
    const QJsonObject progress = document.object();
    m_currentShot = progress.value(QStringLiteral("current_shot")).toInt(0);
    m_numberOfShots = progress.value(QStringLiteral("number_of_shots")).toInt(0);
    m_nextVoltage = progress.value(QStringLiteral("next_voltage")).toString();
    m_currentVoltage = progress.value(QStringLiteral("current_voltage")).toString();
    m_previousVoltage = progress.value(QStringLiteral("previous_voltage")).toString();
    // The presence of the key counts, not its type: a "hint" that is null or a number still sets
    // the flag, with an empty object as the hint. Without the key the old object stays stored, but
    // getHintObject hides it behind the flag.
    m_hasHint = progress.contains(QStringLiteral("hint"));
    if (m_hasHint)
        m_hint = progress.value(QStringLiteral("hint")).toObject();
    // Shot 0 of 3 has both a current and a next shot, 3 of 3 has only a current one, and 4 of 3
    // has neither. With 0 shots both flags are false.
    m_hasCurrentShot = m_numberOfShots >= m_currentShot && m_numberOfShots > 0;
    m_hasNextShot = m_currentShot < m_numberOfShots && m_numberOfShots > 0;
}

// The result of the last parse, as isValid reports it, also survives; the previous voltage stays
// hidden until the running flag is set again.
void DacProgressInformation::reset()
{
    m_nextVoltage.clear();
    m_currentVoltage.clear();
    m_hasHint = false;
    m_hint = QJsonObject();
    m_hasCurrentShot = false;
    m_hasNextShot = false;
    m_currentShot = 0;
    m_numberOfShots = 0;
    m_running = false;
}

// Clearing the flag only hides the stored values; setting it again brings them back without a new
// report.
void DacProgressInformation::setRunning(const bool &running)
{
    m_running = running;
}

int DacProgressInformation::getCurrentShot() const
{
    return m_running ? m_currentShot : 0;
}

int DacProgressInformation::getNumberOfShots() const
{
    return m_running ? m_numberOfShots : 0;
}

bool DacProgressInformation::hasCurrentShot() const
{
    return m_running && m_hasCurrentShot;
}

bool DacProgressInformation::hasNextShot() const
{
    return m_running && m_hasNextShot;
}

bool DacProgressInformation::hasHint() const
{
    return m_running && m_hasHint;
}

// Does not look at the running flag, so it is also true before the first report, after reset, and
// after a report that could not be read. During the last shot, such as 3 of 3, it is already true.
bool DacProgressInformation::isFinished() const
{
    return !m_hasNextShot;
}

bool DacProgressInformation::isRunning() const
{
    return m_running;
}

bool DacProgressInformation::isValid() const
{
    return m_valid;
}

QString DacProgressInformation::getCurrentVoltage() const
{
    return m_running ? m_currentVoltage : QString();
}

QString DacProgressInformation::getNextVoltage() const
{
    return m_running ? m_nextVoltage : QString();
}

QString DacProgressInformation::getPreviousVoltage() const
{
    return m_running ? m_previousVoltage : QString();
}

// An empty object can mean not running, no hint, or a hint that was itself empty; hasHint tells
// the last case from the others.
QJsonObject DacProgressInformation::getHintObject() const
{
    return m_running && m_hasHint ? m_hint : QJsonObject();
}

} // namespace CommonDRELM::DAC::utils
