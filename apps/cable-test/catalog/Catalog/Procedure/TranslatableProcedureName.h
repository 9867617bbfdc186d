#pragma once

#include <QMetaType>
#include <QString>

#include <functional>

class QDataStream;

namespace Catalog::Procedure {

// The name of a built-in test procedure: only its number is stored, the text follows the
// language whenever it is shown. 1 is the procedure for old cables, 2 the one for new cables.
class TranslatableProcedureName
{
public:
    TranslatableProcedureName();
    explicit TranslatableProcedureName(qint32 number);

    qint32 getNumber() const;
    // The translated name of the procedure; "Procedure Name" for any other number.
    QString toString() const;

private:
    qint32 m_number = 0;
    std::function<QString()> m_oldCableName;
    std::function<QString()> m_newCableName;
};

// The number alone, one signed 32-bit integer in the stream's byte order.
QDataStream &operator<<(QDataStream &stream, const TranslatableProcedureName &name);
QDataStream &operator>>(QDataStream &stream, TranslatableProcedureName &name);

} // namespace Catalog::Procedure

Q_DECLARE_METATYPE(Catalog::Procedure::TranslatableProcedureName)
