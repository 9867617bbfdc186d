/*
 * Turns uuids written to an attribute into a removal signal and answers reads with the text last
 * passed to onReadValueChanged().
 */
#include "utils/RemoveElementAttribute.h"

#include <Shared/Logging/Log.h>

#include <QRegularExpression>

namespace utils {

RemoveElementAttribute::RemoveElementAttribute(QObject *parent) : QObject(parent)
{}

RemoveElementAttribute::~RemoveElementAttribute() = default;

bool RemoveElementAttribute::read(const QVariant &, QVariant &value) const
{
    // The stored value is ignored; the answer comes from the slot alone.
    value = m_answer.get();
    return true;
}

bool RemoveElementAttribute::write(QVariant &, const QVariant &value) const
{
    const QString uuids = value.toString();
    if (uuids.isEmpty()) {
        MODULE_LOG().warning() << "RemoveElementAttribute::write() the provided uuids are empty";
        return false;
    }
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    // Runs of white space count as one separator: "a  b" emits the list "a", "b".
    Q_EMIT removeElementRequested(uuids.split(whiteSpace, Qt::SkipEmptyParts));
    return true;
}

void RemoveElementAttribute::onReadValueChanged(const QString &obj)
{
    m_answer.set(obj);
}

} // namespace utils
