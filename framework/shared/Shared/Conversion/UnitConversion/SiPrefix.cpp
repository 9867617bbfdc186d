/*
 * Converts between SI prefixes, their symbols and their factors, splits typed quantities into
 * value, prefix and unit, and chooses a prefix that gives a number a convenient size. One table
 * indexed by the prefix serves all of this, so its rows and the enumeration must keep the same
 * order. For a full quantity, the number is split off the front first and the rest goes to
 * ParseStringToSiPrefixAndUnit(). AdjustSignificantDigits() walks the same table row by row,
 * counting in powers of ten.
 */
#include "SiPrefix.h"

#include "Shared/Conversion/LocalizedNumber_p.h"
#include <Shared/Logging/Log.h>

#include <cmath>

namespace Shared::Conversion::UnitConversion {

namespace {

// The factor and the exponent must describe the same power of ten: values are scaled by the
// factor, while the prefix search adds and subtracts exponents as exact integers.
struct SiPrefixTableRow
{
    const char *symbol; // UTF-8
    const char *longName;
    double factor;
    int exponent;
};

// Indexed by the enumeration value: walking forwards goes from the largest factor to the
// smallest. The micro sign is U+00B5.
const SiPrefixTableRow SiPrefixTable[] = {
    {"Y", "yotta", 1e24, 24},
    {"Z", "zetta", 1e21, 21},
    {"E", "exa", 1e18, 18},
    {"P", "peta", 1e15, 15},
    {"T", "tera", 1e12, 12},
    {"G", "giga", 1e9, 9},
    {"M", "mega", 1e6, 6},
    {"k", "kilo", 1e3, 3},
    {"h", "hecto", 100, 2},
    {"da", "deca", 10, 1},
    {"", "", 1, 0},
    {"d", "deci", 0.1, -1},
    {"c", "centi", 0.01, -2},
    {"m", "milli", 0.001, -3},
    {"\xC2\xB5", "micro", 1e-6, -6},
    {"n", "nano", 1e-9, -9},
    {"p", "pico", 1e-12, -12},
    {"f", "femto", 1e-15, -15},
    {"a", "atto", 1e-18, -18},
    {"z", "zepto", 1e-21, -21},
    {"y", "yocto", 1e-24, -24},
};
constexpr int SiPrefixCount = int(sizeof(SiPrefixTable) / sizeof(SiPrefixTable[0]));

// The prefix-at-the-start parsers try the symbols in this order, "da" before "d".
const SiPrefix SiPrefixSymbolSearchOrder[] = {Yotta, Zetta, Exa,   Peta, Tera,  Giga,  Mega,
                                              Kilo,  Hecto, Deca,  Deci, Centi, Milli, Micro,
                                              Nano,  Pico,  Femto, Atto, Zepto, Yocto};

// Compared with the number as given, before its prefix is applied; it keeps log10() away from
// zero.
constexpr double SiPrefixZeroLimit = 1e-12;

bool SiPrefixIsInTable(SiPrefix prefix)
{
    return int(prefix) >= 0 && int(prefix) < SiPrefixCount;
}

// A prefix outside the table counts as factor 1, so a conversion neither reads past the array nor
// divides by zero.
double SiPrefixFactor(SiPrefix prefix)
{
    return SiPrefixIsInTable(prefix) ? SiPrefixTable[prefix].factor : 1.0;
}

// Has no range check: the loops in AdjustSignificantDigits() keep the index inside the table.
int SiPrefixExponent(int index)
{
    return SiPrefixTable[index].exponent;
}

} // namespace

// Without hecto, deca, deci and centi, neighbouring entries are a factor of 1000 apart.
const QVector<SiPrefix> cvDefaultPrefixes = {Tera,  Giga,  Mega, Kilo, NoPrefix,
                                             Milli, Micro, Nano, Pico};

const QVector<SiPrefix> cvFullPrefixes = {Yotta, Zetta, Exa,  Peta,     Tera, Giga,  Mega,
                                          Kilo,  Hecto, Deca, NoPrefix, Deci, Centi, Milli,
                                          Micro, Nano,  Pico, Femto,    Atto, Zepto, Yocto};

QString ConvertSiPrefixToString(const SiPrefix &prefix)
{
    // The result is empty here as it is for NoPrefix, so the text alone does not tell the two
    // apart.
    if (!SiPrefixIsInTable(prefix))
        return QString();
    return QString::fromUtf8(SiPrefixTable[prefix].symbol);
}

QString ConvertSiPrefixToLongString(const SiPrefix &prefix)
{
    if (!SiPrefixIsInTable(prefix))
        return ConvertSiPrefixToString(prefix);
    return QString::fromLatin1(SiPrefixTable[prefix].longName);
}

double ConvertValueToTargetPrefix(const double &value, const SiPrefix &from, const SiPrefix &to)
{
    // 1500 from Kilo to Mega is 1e3 / 1e6 * 1500 = 1.5.
    return SiPrefixFactor(from) / SiPrefixFactor(to) * value;
}

// The whole text must equal a symbol, case included: "m" is Milli and "M" is Mega. Empty text
// matches the NoPrefix row and sets ok to true; the default is returned only when no row matches.
SiPrefix ParseStringToSiPrefix(const QString &text, const SiPrefix &defaultPrefix, bool *ok)
{
    for (int i = 0; i < SiPrefixCount; ++i) {
        if (text == QString::fromUtf8(SiPrefixTable[i].symbol)) {
            if (ok)
                *ok = true;
            return SiPrefix(i);
        }
    }
    if (ok)
        *ok = false;
    return defaultPrefix;
}

void ParseStringToSiPrefixAndRemainder(const QString &text, SiPrefix &prefix, QString &remainder)
{
    prefix = NoPrefix;
    remainder = text;
    // NoPrefix is not in the list, because its empty symbol starts any text and would end the
    // search. With Deca tried before Deci, "dam" gives Deca and "m" rather than Deci and "am". A
    // lone "m" gives Milli and an empty remainder.
    for (const SiPrefix candidate : SiPrefixSymbolSearchOrder) {
        const QString symbol = QString::fromUtf8(SiPrefixTable[candidate].symbol);
        if (text.startsWith(symbol)) {
            prefix = candidate;
            remainder = text.mid(symbol.size());
            return;
        }
    }
}

// Splits by symbols alone, without knowing any units: "km" gives Kilo and "m", while a lone "m"
// stays a unit with NoPrefix. The result is true in either case, so look at the prefix to see
// whether one was found.
bool ParseStringToSiPrefixAndUnit(const QString &text, SiPrefix &prefix, QString &unit)
{
    prefix = NoPrefix;
    unit = text;
    for (const SiPrefix candidate : SiPrefixSymbolSearchOrder) {
        const QString symbol = QString::fromUtf8(SiPrefixTable[candidate].symbol);
        // At least one character of unit must remain after the prefix.
        if (symbol.size() < text.size() && text.startsWith(symbol)) {
            prefix = candidate;
            unit = text.mid(symbol.size());
            break;
        }
    }
    return true;
}

bool ParseStringToSiPrefixUnitAndValue(const QString &text, double &value, SiPrefix *prefix,
                                       QString *unit)
{
    QString remaining;
    remaining.reserve(text.size());
    // Blanks go everywhere, also between digits, so "1 000 km" is read as "1000km".
    for (const QChar c : text) {
        if (!c.isSpace())
            remaining.append(c);
    }

    QString tail;
    bool found = false;
    double number = 0.0;
    // Takes characters off the end until the rest reads as a number, which finds the longest
    // number at the start. For "5km" the tail grows to "m" and then "km", prepended to keep its
    // order. Blank input skips the loop and fails below.
    while (!remaining.isEmpty()) {
        number = ReadLocalizedNumber(remaining, &found);
        if (found)
            break;
        tail.prepend(remaining.back());
        remaining.chop(1);
    }
    if (!found) {
        MODULE_LOG().warning()
            << "UnitConversion::ConvertStringToSiPrefixUnitAndValue() the provided input: " << text
            << " does not contain a valid double value";
        return false;
    }

    SiPrefix parsedPrefix = NoPrefix;
    QString parsedUnit;
    ParseStringToSiPrefixAndUnit(tail, parsedPrefix, parsedUnit);
    // The outputs are written only from here on, so a failed call leaves the caller's variables as
    // they were.
    value = number;
    if (prefix)
        *prefix = parsedPrefix;
    if (unit)
        *unit = parsedUnit;
    return true;
}

bool ParseStringToValueAndRemainder(const QString &text, double &value, QString &remainder)
{
    // Here the outputs are set before the search: on failure the value is 0 and the remainder is
    // the whole text.
    value = 0.0;
    remainder = text;
    for (int i = 0; i <= text.size(); ++i) {
        // Trimming affects only the candidate, and a blank after the number is consumed with it:
        // "5 km" is accepted at "5 ", which leaves "km".
        const QString candidate = text.left(text.size() - i).trimmed();
        bool ok = false;
        const double number = ReadLocalizedNumber(candidate, &ok);
        if (ok) {
            value = number;
            remainder = text.right(i);
            return true;
        }
    }
    return false;
}

// Tracks the decimal order of the value while stepping through neighbouring prefixes, and
// remembers the last allowed one that fits. With cvDefaultPrefixes and NoPrefix, 12000 becomes 12
// with Kilo and 0.005 becomes 5 with Milli. The result is true when another prefix was taken or
// the value counts as zero; 5 stays as it is and gives false.
bool AdjustSignificantDigits(double value, SiPrefix prefix, const QVector<SiPrefix> &allowed,
                             double &outValue, SiPrefix &outPrefix)
{
    outValue = value;
    outPrefix = prefix;
    if (!SiPrefixIsInTable(prefix) || !std::isfinite(value))
        return false;
    if (std::abs(value) <= SiPrefixZeroLimit)
        return true;

    qint64 order = qint64(std::floor(std::log10(std::abs(value))));
    int best = prefix;
    bool accepted = false;
    int current = prefix;

    // Below 1: towards smaller prefixes until the order is no longer negative.
    while (order < 0 && current + 1 < SiPrefixCount) {
        const int reached = current + 1;
        // One step to a smaller prefix makes the number larger by the difference of the exponents:
        // from Centi to Milli, order -1 becomes 0.
        order += SiPrefixExponent(current) - SiPrefixExponent(reached);
        // Distance to the next smaller prefix, 0 at the end of the table. A prefix reached with a
        // higher order than this is passed over. 0.05 with Mega has order -2 and reaches Kilo at
        // order 1, just within the gap of 1, and becomes 50.
        const int gap = reached + 1 < SiPrefixCount
                            ? SiPrefixExponent(reached) - SiPrefixExponent(reached + 1)
                            : 0;
        if (allowed.contains(SiPrefix(reached)) && order <= gap) {
            best = reached;
            accepted = true;
        }
        current = reached;
    }
    // 10 or more: towards larger prefixes until the order drops below 1.
    while (order >= 1 && current > 0) {
        // After the first loop has moved, this one can run a single step back, but that restores
        // the negative order from before, so it takes nothing and the earlier choice stands.
        const int reached = current - 1;
        order -= SiPrefixExponent(reached) - SiPrefixExponent(current);
        if (allowed.contains(SiPrefix(reached)) && order >= 0) {
            best = reached;
            accepted = true;
        }
        current = reached;
    }

    outPrefix = SiPrefix(best);
    // Scales the original value once instead of at each step, so rounding does not add up; with an
    // unchanged prefix the value stays exactly as given.
    if (best != prefix)
        outValue = SiPrefixFactor(prefix) / SiPrefixFactor(SiPrefix(best)) * value;
    return accepted;
}

} // namespace Shared::Conversion::UnitConversion
