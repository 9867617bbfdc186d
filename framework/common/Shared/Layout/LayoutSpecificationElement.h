#pragma once

#include <Shared/Export.h>

#include <QJsonObject>
#include <QRect>

namespace Shared::Layout {

// One named position of a page grid: the cells it covers (left = column, top = row, width and
// height = spans), its rank in the focus chain and the options handed to the element placed there.
class QUENBY_EXPORT LayoutSpecificationElement
{
public:
    LayoutSpecificationElement();
    LayoutSpecificationElement(const QRect &rectangle, const int &tabOrder,
                               const QJsonObject &options);
    LayoutSpecificationElement(const LayoutSpecificationElement &other);
    LayoutSpecificationElement &operator=(const LayoutSpecificationElement &other);
    virtual ~LayoutSpecificationElement();

    bool operator==(const LayoutSpecificationElement &other) const;

    QRect getRectangle() const;
    int getTabOrder() const;
    QJsonObject getOptions() const;
    void setRectangle(const QRect &rectangle);
    void setTabOrder(const int &tabOrder);
    void setOptions(const QJsonObject &options);

    // Spans at least one row and one column.
    bool isValidLayoutSpecificationElement() const;

    // Missing or mistyped values read as defaults; an empty object logs a warning.
    static LayoutSpecificationElement
    ConvertJsonToLayoutSpecificationElement(const QJsonObject &json);
    static QJsonObject
    ConvertLayoutSpecificationElementToJson(const LayoutSpecificationElement &element);

private:
    QRect m_rectangle;
    int m_tabOrder = 0;
    QJsonObject m_options;
};

} // namespace Shared::Layout
