#pragma once

#include <Shared/Export.h>

#include <QMetaType>
#include <QString>
#include <QVector>

namespace Shared::Conversion::UnitConversion {

// The numeric values travel in variants and option maps and index the prefix table. The fixed
// type keeps values from outside the table (checked where used) defined.
enum SiPrefix : int {
    Yotta = 0,
    Zetta = 1,
    Exa = 2,
    Peta = 3,
    Tera = 4,
    Giga = 5,
    Mega = 6,
    Kilo = 7,
    Hecto = 8,
    Deca = 9,
    NoPrefix = 10,
    Deci = 11,
    Centi = 12,
    Milli = 13,
    Micro = 14,
    Nano = 15,
    Pico = 16,
    Femto = 17,
    Atto = 18,
    Zepto = 19,
    Yocto = 20
};

// The engineering prefixes T, G, M, k, none, m, µ, n, p.
QUENBY_EXPORT extern const QVector<SiPrefix> cvDefaultPrefixes;
// All 21 prefixes in enumeration order.
QUENBY_EXPORT extern const QVector<SiPrefix> cvFullPrefixes;

QUENBY_EXPORT QString ConvertSiPrefixToString(const SiPrefix &prefix);
QUENBY_EXPORT QString ConvertSiPrefixToLongString(const SiPrefix &prefix);
QUENBY_EXPORT double ConvertValueToTargetPrefix(const double &value, const SiPrefix &from,
                                                const SiPrefix &to);

QUENBY_EXPORT SiPrefix ParseStringToSiPrefix(const QString &text, const SiPrefix &defaultPrefix,
                                             bool *ok = nullptr);
QUENBY_EXPORT void ParseStringToSiPrefixAndRemainder(const QString &text, SiPrefix &prefix,
                                                     QString &remainder);
QUENBY_EXPORT bool ParseStringToSiPrefixAndUnit(const QString &text, SiPrefix &prefix,
                                                QString &unit);
QUENBY_EXPORT bool ParseStringToSiPrefixUnitAndValue(const QString &text, double &value,
                                                     SiPrefix *prefix = nullptr,
                                                     QString *unit = nullptr);
QUENBY_EXPORT bool ParseStringToValueAndRemainder(const QString &text, double &value,
                                                  QString &remainder);

// Moves the value, given in units of prefix, to the best-fitting allowed prefix. Values that
// are not finite and start prefixes outside the table are handed back unchanged with false.
QUENBY_EXPORT bool AdjustSignificantDigits(double value, SiPrefix prefix,
                                           const QVector<SiPrefix> &allowed, double &outValue,
                                           SiPrefix &outPrefix);

} // namespace Shared::Conversion::UnitConversion

Q_DECLARE_METATYPE(Shared::Conversion::UnitConversion::SiPrefix)
