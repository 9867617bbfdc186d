#pragma once

#include <QJsonObject>
#include <QString>

namespace CommonDRELM::PD::Recording {

// The command in a PD device's "recording/control" attribute: one compact JSON object with
// "start", "filename", "comment" and "details" (the limit: {"type":"duration"|"filesize",
// "value":n}, empty for none).
class RecordingControlCommand
{
public:
    RecordingControlCommand();
    explicit RecordingControlCommand(const QString &text, bool *result = nullptr);

    // Any non-empty JSON object is valid; one without a true "start" asks to stop.
    bool parse(const QString &text);
    QString toJson() const;

    bool isValid() const;
    bool hasDetails() const;
    // "value" as a 64-bit integer; 0 when absent, not a number or without details.
    qint64 getDetailsValue() const;
    bool isDurationLimit() const;
    bool isFileSizeLimit() const;

    bool start = false;
    QString fileName;
    QString comment;
    QJsonObject details;

private:
    bool m_valid = false;
};

} // namespace CommonDRELM::PD::Recording
