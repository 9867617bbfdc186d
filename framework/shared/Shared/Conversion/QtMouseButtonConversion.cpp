/*
 * Translates mouse buttons to names and back through two maps that the constructor fills from one
 * table, with decimal numbers standing in for buttons the table lacks. Both lookups compare the
 * whole value or the whole name, so a combination of buttons counts as unnamed. The ok flag
 * reports a table hit, not whether the result is usable.
 */
#include "QtMouseButtonConversion.h"

namespace Shared::Conversion {

namespace {

struct QtMouseButtonConversionRow
{
    Qt::MouseButton button;
    const char *name;
};

const QtMouseButtonConversionRow QtMouseButtonConversionTable[] = {
    {Qt::NoButton, "NoButton"},       {Qt::LeftButton, "LeftButton"},
    {Qt::RightButton, "RightButton"}, {Qt::MiddleButton, "MiddleButton"},
    {Qt::BackButton, "BackButton"},   {Qt::ForwardButton, "ForwardButton"},
    {Qt::TaskButton, "TaskButton"},
};

// Every bit set: the code of a name that is neither known nor a number.
constexpr unsigned int QtMouseButtonConversionUnknown = 0xFFFFFFFFu;

} // namespace

QtMouseButtonConversion::QtMouseButtonConversion()
{
    for (const QtMouseButtonConversionRow &row : QtMouseButtonConversionTable)
        m_buttonNames.insert(row.button, QString::fromLatin1(row.name));
    // Reads what the first loop stored, so the two loops can't be swapped.
    for (auto it = m_buttonNames.cbegin(); it != m_buttonNames.cend(); ++it)
        m_buttonCodes.insert(it.value(), it.key());
}

QtMouseButtonConversion::QtMouseButtonConversion(const QtMouseButtonConversion &other) = default;

QtMouseButtonConversion &
QtMouseButtonConversion::operator=(const QtMouseButtonConversion &other) = default;

QtMouseButtonConversion::~QtMouseButtonConversion() = default;

QString QtMouseButtonConversion::convertMouseButtonToString(const Qt::MouseButton &button,
                                                            bool *ok) const
{
    const auto it = m_buttonNames.constFind(button);
    if (ok)
        *ok = it != m_buttonNames.constEnd();
    if (it != m_buttonNames.constEnd())
        return it.value();
    // LeftButton and RightButton combined have the value 3 and come out as "3".
    return QString::number(int(button));
}

Qt::MouseButton QtMouseButtonConversion::convertStringToMouseButton(const QString &name,
                                                                    bool *ok) const
{
    const auto it = m_buttonCodes.constFind(name);
    if (ok)
        *ok = it != m_buttonCodes.constEnd();
    if (it != m_buttonCodes.constEnd())
        return it.value();
    bool isNumber = false;
    const int code = name.toInt(&isNumber, 10);
    // The cast to unsigned restores the bits of a code that printed as negative: the all-ones code
    // prints as "-1" and "-1" reads as 0xFFFFFFFF again. "64" gives button 64, with ok still
    // false.
    return Qt::MouseButton(isNumber ? unsigned(code) : QtMouseButtonConversionUnknown);
}

} // namespace Shared::Conversion
