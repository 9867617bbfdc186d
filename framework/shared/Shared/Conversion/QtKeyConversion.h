#pragma once

#include <Shared/Export.h>

#include <QMap>
#include <QString>
#include <Qt>

namespace Shared::Conversion {

// Names of keys: the Qt enumerator without its "Key_" prefix ("Escape", "F5", "A", "0").
// Codes without a name survive a round trip as decimal numbers.
class QUENBY_EXPORT QtKeyConversion
{
public:
    QtKeyConversion();
    QtKeyConversion(const QtKeyConversion &other);
    QtKeyConversion &operator=(const QtKeyConversion &other);
    virtual ~QtKeyConversion();

    QString convertKeyToString(const Qt::Key &key, bool *ok = nullptr) const;
    Qt::Key convertStringToKey(const QString &name, bool *ok = nullptr) const;

private:
    QMap<Qt::Key, QString> m_keyNames;
    QMap<QString, Qt::Key> m_keyCodes;
};

} // namespace Shared::Conversion
