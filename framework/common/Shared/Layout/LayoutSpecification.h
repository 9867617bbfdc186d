#pragma once

#include <Shared/Export.h>
#include <Shared/Layout/LayoutSpecificationElement.h>

#include <QList>
#include <QMap>
#include <QString>

namespace Shared::Layout {

// The grid of one page: stretch factors per row and column and the named positions in it.
class QUENBY_EXPORT LayoutSpecification
{
public:
    LayoutSpecification();
    LayoutSpecification(const QList<int> &rowStretchFactors, const QList<int> &columnStretchFactors,
                        QMap<QString, LayoutSpecificationElement> elements);
    LayoutSpecification(const LayoutSpecification &other);
    LayoutSpecification &operator=(const LayoutSpecification &other);
    virtual ~LayoutSpecification();

    bool operator==(const LayoutSpecification &other) const;

    QList<int> getRowStretchFactors() const;
    QList<int> getColumnStretchFactors() const;
    QMap<QString, LayoutSpecificationElement> getElements() const;
    // The setters always store; they report whether the whole specification is valid then.
    bool setRowStretchFactors(const QList<int> &factors);
    bool setColumnStretchFactors(const QList<int> &factors);
    bool setElements(const QMap<QString, LayoutSpecificationElement> &elements);

    // At least one position, every position valid, and stretch factors for rows and columns.
    bool isValidLayoutSpecification() const;

    // Missing or mistyped values read as defaults; an empty object logs a warning.
    static LayoutSpecification ConvertJsonToLayoutSpecification(const QJsonObject &json);
    static QJsonObject ConvertLayoutSpecificationToJson(const LayoutSpecification &specification);

private:
    QList<int> m_rowStretchFactors;
    QList<int> m_columnStretchFactors;
    QMap<QString, LayoutSpecificationElement> m_elements;
};

} // namespace Shared::Layout
