/*
 * Describes the origin of a log message: source position, function, module, extra parameters and
 * flags. The record is copied freely, and both the message container and the log event keep one,
 * so it holds values and no pointers to its maker.
 */
#pragma once

#include <Shared/Export.h>

#include <QFlags>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace Shared::Logging {

struct QUENBY_EXPORT LogMessageContext
{
    enum LogMessageFlag { AppendStackTrace = 1 };
    Q_DECLARE_FLAGS(LogMessageFlags, LogMessageFlag)

    LogMessageContext();
    LogMessageContext(const QString &file, int line, const QString &function, const QString &module,
                      const QList<QVariant> &parameters, const LogMessageFlags &flags);
    LogMessageContext(const LogMessageContext &other) = default;
    LogMessageContext &operator=(const LogMessageContext &other) = default;
    virtual ~LogMessageContext();

    // Virtual, but a copy into a plain LogMessageContext loses an override.
    virtual QList<QVariant> messageParameter() const;
    bool isValid() const;

    // Registers LogMessageFlags with the meta-type system (once); returns its type id.
    static int FlagsMetaTypeId();

    bool invalid = true;
    QString file;
    // Stays -1 in a default-made context, which has no source line.
    int line = -1;
    QString function;
    QString module;
    QList<QVariant> parameters;
    LogMessageFlags flags;
};

} // namespace Shared::Logging

// These macros specialise or declare at global scope, so they stand outside the namespace.
Q_DECLARE_OPERATORS_FOR_FLAGS(Shared::Logging::LogMessageContext::LogMessageFlags)
Q_DECLARE_METATYPE(Shared::Logging::LogMessageContext::LogMessageFlags)

Q_DECLARE_METATYPE(Shared::Logging::LogMessageContext)
