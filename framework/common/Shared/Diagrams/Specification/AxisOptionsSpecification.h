#pragma once

#include <Shared/Export.h>

#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace Shared::Diagrams::Specification {

// The bounds of an axis range as the file wrote them ("0pF", "1000mF"); converted where used.
class QUENBY_EXPORT RangeOption
{
public:
    RangeOption();
    RangeOption(const QString &lower, const QString &upper);
    RangeOption(const RangeOption &other);
    RangeOption &operator=(const RangeOption &other);
    virtual ~RangeOption();

    QString getLower() const;
    QString getUpper() const;
    bool isDefaultConstructed() const;

private:
    RangeOption(const bool &isDefaultConstructed, const QString &lower, const QString &upper);

    bool m_isDefaultConstructed;
    QString m_lower;
    QString m_upper;
};

// Whether an axis range stays symmetric about zero, and the range option it follows.
class QUENBY_EXPORT SymmetryOption
{
public:
    SymmetryOption();
    SymmetryOption(const bool &enabled, const QString &referenceRangeId);
    SymmetryOption(const SymmetryOption &other);
    SymmetryOption &operator=(const SymmetryOption &other);
    virtual ~SymmetryOption();

    bool isEnabled() const;
    QString getReferenceRangeId() const;
    bool isDefaultConstructed() const;

private:
    SymmetryOption(const bool &isDefaultConstructed, const bool &enabled,
                   const QString &referenceRangeId);

    bool m_isDefaultConstructed;
    bool m_enabled;
    QString m_referenceRangeId;
};

// The free-form options of one axis, by option id.
class QUENBY_EXPORT AxisOptionsSpecification
{
public:
    AxisOptionsSpecification();
    explicit AxisOptionsSpecification(const QMap<QString, QVariant> &options);
    AxisOptionsSpecification(const AxisOptionsSpecification &other);
    AxisOptionsSpecification &operator=(const AxisOptionsSpecification &other);
    virtual ~AxisOptionsSpecification();

    // An invalid variant when absent.
    QVariant getOptionById(const QString &id) const;
    bool isOptionAvailable(const QString &id) const;

private:
    QMap<QString, QVariant> m_options;
};

} // namespace Shared::Diagrams::Specification

Q_DECLARE_METATYPE(Shared::Diagrams::Specification::RangeOption)
Q_DECLARE_METATYPE(Shared::Diagrams::Specification::SymmetryOption)
