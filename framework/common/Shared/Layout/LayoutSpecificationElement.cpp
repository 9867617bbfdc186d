#include "LayoutSpecificationElement.h"

#include <Shared/Logging/Log.h>

namespace Shared::Layout {

namespace {
const QString LayoutSpecificationElementXKey = QStringLiteral("x");
const QString LayoutSpecificationElementYKey = QStringLiteral("y");
const QString LayoutSpecificationElementWidthKey = QStringLiteral("dx");
const QString LayoutSpecificationElementHeightKey = QStringLiteral("dy");
const QString LayoutSpecificationElementTabStopKey = QStringLiteral("tabstop");
const QString LayoutSpecificationElementOptionsKey = QStringLiteral("options");
} // namespace

LayoutSpecificationElement::LayoutSpecificationElement() = default;

LayoutSpecificationElement::LayoutSpecificationElement(const QRect &rectangle, const int &tabOrder,
                                                       const QJsonObject &options)
    : m_rectangle(rectangle), m_tabOrder(tabOrder), m_options(options)
{}

LayoutSpecificationElement::LayoutSpecificationElement(const LayoutSpecificationElement &other) =
    default;

LayoutSpecificationElement &
LayoutSpecificationElement::operator=(const LayoutSpecificationElement &other) = default;

LayoutSpecificationElement::~LayoutSpecificationElement() = default;

bool LayoutSpecificationElement::operator==(const LayoutSpecificationElement &other) const
{
    return m_rectangle == other.m_rectangle && m_tabOrder == other.m_tabOrder &&
           m_options == other.m_options;
}

QRect LayoutSpecificationElement::getRectangle() const
{
    return m_rectangle;
}

int LayoutSpecificationElement::getTabOrder() const
{
    return m_tabOrder;
}

QJsonObject LayoutSpecificationElement::getOptions() const
{
    return m_options;
}

void LayoutSpecificationElement::setRectangle(const QRect &rectangle)
{
    m_rectangle = rectangle;
}

void LayoutSpecificationElement::setTabOrder(const int &tabOrder)
{
    m_tabOrder = tabOrder;
}

void LayoutSpecificationElement::setOptions(const QJsonObject &options)
{
    m_options = options;
}

bool LayoutSpecificationElement::isValidLayoutSpecificationElement() const
{
    return m_rectangle.isValid();
}

LayoutSpecificationElement
LayoutSpecificationElement::ConvertJsonToLayoutSpecificationElement(const QJsonObject &json)
{
    if (json.isEmpty()) {
        MODULE_LOG().warning() << "LayoutSpecificationElement::"
                                  "ConvertJsonToLayoutSpecificationElement() empty json value "
                                  "retrieved";
        return LayoutSpecificationElement();
    }
    const QRect rectangle(json.value(LayoutSpecificationElementXKey).toInt(0),
                          json.value(LayoutSpecificationElementYKey).toInt(0),
                          json.value(LayoutSpecificationElementWidthKey).toInt(0),
                          json.value(LayoutSpecificationElementHeightKey).toInt(0));
    return LayoutSpecificationElement(rectangle,
                                      json.value(LayoutSpecificationElementTabStopKey).toInt(0),
                                      json.value(LayoutSpecificationElementOptionsKey).toObject());
}

QJsonObject LayoutSpecificationElement::ConvertLayoutSpecificationElementToJson(
    const LayoutSpecificationElement &element)
{
    QJsonObject json;
    json.insert(LayoutSpecificationElementXKey, element.m_rectangle.left());
    json.insert(LayoutSpecificationElementYKey, element.m_rectangle.top());
    json.insert(LayoutSpecificationElementWidthKey, element.m_rectangle.width());
    json.insert(LayoutSpecificationElementHeightKey, element.m_rectangle.height());
    json.insert(LayoutSpecificationElementTabStopKey, element.m_tabOrder);
    json.insert(LayoutSpecificationElementOptionsKey, element.m_options);
    return json;
}

} // namespace Shared::Layout
