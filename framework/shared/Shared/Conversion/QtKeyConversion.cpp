/*
 * Translates between key codes and short names in both directions from one constant table. The
 * constructor fills two maps, one per direction, and the two const lookups only read them
 * afterwards. A miss on either side falls back to decimal numbers, which keeps an unnamed key
 * usable while ok reports that the table did not know it.
 */
#include "QtKeyConversion.h"

namespace Shared::Conversion {

namespace {

struct QtKeyConversionRow
{
    Qt::Key key;
    const char *name;
};

// Row order has no effect, since lookups go through the maps built from the rows. Keys and names
// must both stay unique: a repeated key would replace the earlier name, and a repeated name would
// leave one of its keys unreachable by name.
const QtKeyConversionRow QtKeyConversionTable[] = {
    {Qt::Key_Escape, "Escape"},
    {Qt::Key_Return, "Return"},
    {Qt::Key_Enter, "Enter"},
    {Qt::Key_Insert, "Insert"},
    {Qt::Key_Delete, "Delete"},
    {Qt::Key_Clear, "Clear"},
    {Qt::Key_Home, "Home"},
    {Qt::Key_End, "End"},
    {Qt::Key_Left, "Left"},
    {Qt::Key_Up, "Up"},
    {Qt::Key_Right, "Right"},
    {Qt::Key_Down, "Down"},
    {Qt::Key_PageUp, "PageUp"},
    {Qt::Key_PageDown, "PageDown"},
    {Qt::Key_F1, "F1"},
    {Qt::Key_F2, "F2"},
    {Qt::Key_F3, "F3"},
    {Qt::Key_F4, "F4"},
    {Qt::Key_F5, "F5"},
    {Qt::Key_F6, "F6"},
    {Qt::Key_F7, "F7"},
    {Qt::Key_F8, "F8"},
    {Qt::Key_F9, "F9"},
    {Qt::Key_F10, "F10"},
    {Qt::Key_F11, "F11"},
    {Qt::Key_F12, "F12"},
    {Qt::Key_Space, "Space"},
    {Qt::Key_Exclam, "Exclam"},
    {Qt::Key_QuoteDbl, "QuoteDbl"},
    {Qt::Key_NumberSign, "NumberSign"},
    {Qt::Key_Dollar, "Dollar"},
    {Qt::Key_Percent, "Percent"},
    {Qt::Key_Ampersand, "Ampersand"},
    {Qt::Key_Apostrophe, "Apostrophe"},
    {Qt::Key_ParenLeft, "ParenLeft"},
    {Qt::Key_ParenRight, "ParenRight"},
    {Qt::Key_Asterisk, "Asterisk"},
    {Qt::Key_Plus, "Plus"},
    {Qt::Key_Comma, "Comma"},
    {Qt::Key_Minus, "Minus"},
    {Qt::Key_Period, "Period"},
    {Qt::Key_Slash, "Slash"},
    {Qt::Key_0, "0"},
    {Qt::Key_1, "1"},
    {Qt::Key_2, "2"},
    {Qt::Key_3, "3"},
    {Qt::Key_4, "4"},
    {Qt::Key_5, "5"},
    {Qt::Key_6, "6"},
    {Qt::Key_7, "7"},
    {Qt::Key_8, "8"},
    {Qt::Key_9, "9"},
    {Qt::Key_Colon, "Colon"},
    {Qt::Key_Semicolon, "Semicolon"},
    {Qt::Key_Less, "Less"},
    {Qt::Key_Equal, "Equal"},
    {Qt::Key_Greater, "Greater"},
    {Qt::Key_Question, "Question"},
    {Qt::Key_At, "At"},
    {Qt::Key_A, "A"},
    {Qt::Key_B, "B"},
    {Qt::Key_C, "C"},
    {Qt::Key_D, "D"},
    {Qt::Key_E, "E"},
    {Qt::Key_F, "F"},
    {Qt::Key_G, "G"},
    {Qt::Key_H, "H"},
    {Qt::Key_I, "I"},
    {Qt::Key_J, "J"},
    {Qt::Key_K, "K"},
    {Qt::Key_L, "L"},
    {Qt::Key_M, "M"},
    {Qt::Key_N, "N"},
    {Qt::Key_O, "O"},
    {Qt::Key_P, "P"},
    {Qt::Key_Q, "Q"},
    {Qt::Key_R, "R"},
    {Qt::Key_S, "S"},
    {Qt::Key_T, "T"},
    {Qt::Key_U, "U"},
    {Qt::Key_V, "V"},
    {Qt::Key_W, "W"},
    {Qt::Key_X, "X"},
    {Qt::Key_Y, "Y"},
    {Qt::Key_Z, "Z"},
    {Qt::Key_BracketLeft, "BracketLeft"},
    {Qt::Key_Backslash, "Backslash"},
    {Qt::Key_BracketRight, "BracketRight"},
    {Qt::Key_AsciiCircum, "AsciiCircum"},
    {Qt::Key_Underscore, "Underscore"},
    {Qt::Key_QuoteLeft, "QuoteLeft"},
    {Qt::Key_BraceLeft, "BraceLeft"},
    {Qt::Key_Bar, "Bar"},
    {Qt::Key_BraceRight, "BraceRight"},
    {Qt::Key_AsciiTilde, "AsciiTilde"},
};

} // namespace

QtKeyConversion::QtKeyConversion()
{
    for (const QtKeyConversionRow &row : QtKeyConversionTable)
        m_keyNames.insert(row.key, QString::fromLatin1(row.name));
    // Inverts the finished name map, so this loop has to follow the first. A new table row reaches
    // both directions without further code.
    for (auto it = m_keyNames.cbegin(); it != m_keyNames.cend(); ++it)
        m_keyCodes.insert(it.value(), it.key());
}

QtKeyConversion::QtKeyConversion(const QtKeyConversion &other) = default;

QtKeyConversion &QtKeyConversion::operator=(const QtKeyConversion &other) = default;

QtKeyConversion::~QtKeyConversion() = default;

// A miss still returns usable text: Qt::Key_Tab has no row, so it becomes "16777217" with ok
// false.
QString QtKeyConversion::convertKeyToString(const Qt::Key &key, bool *ok) const
{
    const auto it = m_keyNames.constFind(key);
    if (ok)
        *ok = it != m_keyNames.constEnd();
    if (it != m_keyNames.constEnd())
        return it.value();
    return QString::number(int(key));
}

// Names win over numbers: "5" is the digit key Qt::Key_5, whose code is 53, while "53" has no row
// and reaches the same key as a number. A name must match in case.
Qt::Key QtKeyConversion::convertStringToKey(const QString &name, bool *ok) const
{
    const auto it = m_keyCodes.constFind(name);
    if (ok)
        *ok = it != m_keyCodes.constEnd();
    if (it != m_keyCodes.constEnd())
        return it.value();
    // A number leaves ok false although the key is usable, so ok means a known name rather than a
    // successful read. Text that is no decimal int, or overflows one, gives Qt::Key_unknown.
    bool isNumber = false;
    const int code = name.toInt(&isNumber, 10);
    return isNumber ? Qt::Key(code) : Qt::Key_unknown;
}

} // namespace Shared::Conversion
