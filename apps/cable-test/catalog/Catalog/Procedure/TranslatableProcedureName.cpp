/*
 * Turns the number of a built-in procedure into a translated name. The number is all that is
 * streamed, so reading rebuilds the name object from it.
 */
#include "TranslatableProcedureName.h"

#include <QCoreApplication>
#include <QDataStream>

namespace Catalog::Procedure {

namespace {

// Texts are looked up in the context "QObject"; translations filed under another context are not
// found.
QString TranslatableProcedureNameText(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

} // namespace

// Stored as functions, so the lookup runs at each toString() and not here.
TranslatableProcedureName::TranslatableProcedureName()
    : m_oldCableName(
          [] { return TranslatableProcedureNameText("Standard DAC Test Procedure for old cable"); })
    , m_newCableName(
          [] { return TranslatableProcedureNameText("Standard DAC Test Procedure for new cable"); })
{}

TranslatableProcedureName::TranslatableProcedureName(qint32 number) : TranslatableProcedureName()
{
    m_number = number;
}

qint32 TranslatableProcedureName::getNumber() const
{
    return m_number;
}

QString TranslatableProcedureName::toString() const
{
    switch (m_number) {
    case 1:
        return m_oldCableName();
    case 2:
        return m_newCableName();
    default:
        return TranslatableProcedureNameText("Procedure Name");
    }
}

QDataStream &operator<<(QDataStream &stream, const TranslatableProcedureName &name)
{
    return stream << name.getNumber();
}

QDataStream &operator>>(QDataStream &stream, TranslatableProcedureName &name)
{
    qint32 number = 0;
    // QDataStream sets the number to 0 when the read fails, which toString() shows as "Procedure
    // Name".
    stream >> number;
    name = TranslatableProcedureName(number);
    return stream;
}

} // namespace Catalog::Procedure
