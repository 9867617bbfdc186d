#pragma once

#include <Shared/Export.h>

#include <QMap>
#include <QString>
#include <Qt>

namespace Shared::Conversion {

// Names of mouse buttons ("LeftButton"); buttons without a name survive a round trip as
// decimal numbers.
class QUENBY_EXPORT QtMouseButtonConversion
{
public:
    QtMouseButtonConversion();
    QtMouseButtonConversion(const QtMouseButtonConversion &other);
    QtMouseButtonConversion &operator=(const QtMouseButtonConversion &other);
    virtual ~QtMouseButtonConversion();

    QString convertMouseButtonToString(const Qt::MouseButton &button, bool *ok = nullptr) const;
    Qt::MouseButton convertStringToMouseButton(const QString &name, bool *ok = nullptr) const;

private:
    QMap<Qt::MouseButton, QString> m_buttonNames;
    QMap<QString, Qt::MouseButton> m_buttonCodes;
};

} // namespace Shared::Conversion
