#pragma once

#include <Shared/Export.h>
#include <Shared/Layout/LayoutInstanceElement.h>

#include <QMap>

namespace Shared::Layout {

// The elements that fill the named positions of one page.
class QUENBY_EXPORT LayoutInstance
{
public:
    LayoutInstance();
    explicit LayoutInstance(const QMap<QString, LayoutInstanceElement> &elements);
    LayoutInstance(const LayoutInstance &other);
    LayoutInstance &operator=(const LayoutInstance &other);
    virtual ~LayoutInstance();

    bool operator==(const LayoutInstance &other) const;

    QMap<QString, LayoutInstanceElement> getElements() const;
    // Always stores; reports whether the whole instance is valid then.
    bool setElements(const QMap<QString, LayoutInstanceElement> &elements);

    // At least one position and every position valid.
    bool isValidLayoutInstance() const;

    // A position whose value is no object still gets an (invalid) element; an empty object logs
    // a warning.
    static LayoutInstance ConvertJsonToLayoutInstance(const QJsonObject &json);
    static QJsonObject ConvertLayoutInstanceToJson(const LayoutInstance &instance);

private:
    QMap<QString, LayoutInstanceElement> m_elements;
};

} // namespace Shared::Layout
