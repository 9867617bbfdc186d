#pragma once

#include <CommonDRELM/Export.h>

#include <Utilities/FrameworkVisitor.h>

#include <QString>
#include <QVariant>

namespace CommonDRELM::Devices::Interfaces {

// One parameter request of a device: the requested value and the parameter's request and
// response attribute paths. Empty while the value is null; pending while not finished; finishing
// writes the confirmed value into the response attribute.
class TRASTOR_EXPORT Request : public Utilities::FrameworkVisitor
{
public:
    Request();
    // Finished at once when the value is null.
    Request(QString parameter, QString requestPath, QString responsePath, QVariant requestValue);
    Request(const Request &other);
    Request &operator=(const Request &other);
    ~Request() override;

    QString getParameter() const;
    QVariant getRequestValue() const;
    // A value makes the request pending (also a finished one); a null value empties it.
    void setRequestValue(const QVariant &value);
    bool isEmpty() const;
    bool isFinished() const;

    // A copy in the present state; the request itself becomes empty and finished.
    Request take();
    // Finishes a pending request and writes the value into the response attribute; false (and
    // nothing written) when not pending, false with a warning when the write failed.
    bool finish(const QVariant &value);
    // Writes an intermediate value into the response attribute, optionally as the new request
    // value; false when empty, false with a warning when the write failed.
    bool progress(const QVariant &value, const bool &updateRequestValue);

private:
    Request(QString parameter, QVariant requestValue, QString requestPath, QString responsePath,
            bool finished);

    bool checkFinishedState() const;
    bool writeResponse(const char *caller, const QVariant &value);

    QString m_parameter;
    QVariant m_requestValue;
    QString m_requestPath;
    QString m_responsePath;
    bool m_finished;
};

} // namespace CommonDRELM::Devices::Interfaces
