#pragma once

#include <Shared/Export.h>

#include <QJsonObject>
#include <QString>

namespace Shared::Layout {

// What fills one named position of a page: the registered element name, a shortcut text and the
// options the element interprets.
class QUENBY_EXPORT LayoutInstanceElement
{
public:
    LayoutInstanceElement();
    LayoutInstanceElement(const QString &name, const QString &shortCut, const QJsonObject &options);
    LayoutInstanceElement(const LayoutInstanceElement &other);
    LayoutInstanceElement &operator=(const LayoutInstanceElement &other);
    virtual ~LayoutInstanceElement();

    bool operator==(const LayoutInstanceElement &other) const;

    QString getName() const;
    QString getShortCut() const;
    QJsonObject getOptions() const;
    void setName(const QString &name);
    void setShortCut(const QString &shortCut);
    void setOptions(const QJsonObject &options);

    // Names an element.
    bool isValidLayoutInstanceElement() const;

    // Missing or mistyped values read as defaults; an empty object logs a warning.
    static LayoutInstanceElement ConvertJsonToLayoutInstanceElement(const QJsonObject &json);
    static QJsonObject ConvertLayoutInstanceElementToJson(const LayoutInstanceElement &element);

private:
    QString m_name;
    QString m_shortCut;
    QJsonObject m_options;
};

} // namespace Shared::Layout
