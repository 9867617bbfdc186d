#pragma once

#include <CommonDRELM/Export.h>

#include <QJsonObject>
#include <QString>

namespace CommonDRELM::DAC::utils {

// The progress of a running test procedure as the test set reports it. Apart from isRunning and
// isFinished the getters answer only while the running flag is set.
class TRASTOR_EXPORT DacProgressInformation
{
public:
    DacProgressInformation();
    DacProgressInformation(const DacProgressInformation &other);
    DacProgressInformation &operator=(const DacProgressInformation &other);
    virtual ~DacProgressInformation();

    // Reads {"current_shot", "number_of_shots", "next_voltage", "current_voltage",
    // "previous_voltage", "hint"}. The text is parsed as JSON only; text that is not a JSON
    // object leaves the record invalid (and logs a warning). The running flag is not touched.
    void parseProgressInformation(const QString &text);
    // Clears everything but the previous voltage text.
    void reset();
    void setRunning(const bool &running);

    int getCurrentShot() const;
    int getNumberOfShots() const;
    bool hasCurrentShot() const;
    bool hasNextShot() const;
    bool hasHint() const;
    bool isFinished() const;
    bool isRunning() const;
    // Whether the last parsed text was a JSON object.
    bool isValid() const;
    QString getCurrentVoltage() const;
    QString getNextVoltage() const;
    QString getPreviousVoltage() const;
    QJsonObject getHintObject() const;

private:
    DacProgressInformation(const QString &nextVoltage, const QString &currentVoltage,
                           const QString &previousVoltage, const bool &hasHint,
                           const QJsonObject &hint, const bool &hasCurrentShot,
                           const bool &hasNextShot, const bool &running, const int &currentShot,
                           const int &numberOfShots);

    QString m_nextVoltage;
    QString m_currentVoltage;
    QString m_previousVoltage;
    bool m_hasHint;
    QJsonObject m_hint;
    bool m_hasCurrentShot;
    bool m_hasNextShot;
    bool m_running;
    int m_currentShot;
    int m_numberOfShots;
    bool m_valid = true;
};

} // namespace CommonDRELM::DAC::utils
