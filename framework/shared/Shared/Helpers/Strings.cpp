/*
 * Cleans text for use in file names, matches wildcard patterns and draws random numbers and
 * strings. The file name cleaning rests on three constant tables in the unnamed namespace, each
 * built on first use and handed out by reference. The remaining functions stand alone; the two
 * random ones both draw from Qt's global generator.
 */
#include <Shared/Helpers/Helpers.h>

#include <QRandomGenerator>

namespace Shared {
namespace {

const QVector<QChar> &StringsInvalidFileNameCharacters()
{
    static const QVector<QChar> characters{QLatin1Char('<'), QLatin1Char('>'), QLatin1Char(':'),
                                           QLatin1Char('"'), QLatin1Char('/'), QLatin1Char('\\'),
                                           QLatin1Char('|'), QLatin1Char('?'), QLatin1Char('*')};
    return characters;
}

const QStringList &StringsReservedDeviceNames()
{
    static const QStringList names{
        QStringLiteral("CON"),  QStringLiteral("PRN"),  QStringLiteral("AUX"),
        QStringLiteral("NUL"),  QStringLiteral("COM1"), QStringLiteral("COM2"),
        QStringLiteral("COM3"), QStringLiteral("COM4"), QStringLiteral("COM5"),
        QStringLiteral("COM6"), QStringLiteral("COM7"), QStringLiteral("COM8"),
        QStringLiteral("COM9"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
        QStringLiteral("LPT3"), QStringLiteral("LPT4"), QStringLiteral("LPT5"),
        QStringLiteral("LPT6"), QStringLiteral("LPT7"), QStringLiteral("LPT8"),
        QStringLiteral("LPT9")};
    return names;
}

const QVector<QChar> &StringsTrailingCharacters()
{
    static const QVector<QChar> characters{QLatin1Char(' '), QLatin1Char('.')};
    return characters;
}

} // namespace

// Swaps forbidden characters one for one, so "a:b?" with '-' becomes "a-b-". Slashes are swapped
// too, so pass a single name, not a path with folders. Text made only of dots comes back empty.
QString ReplaceInvalidFilePathCharacters(const QString &text, const QChar &replacement)
{
    const QVector<QChar> &invalid = StringsInvalidFileNameCharacters();
    // A replacement that is itself forbidden would put back what the loop below removes, so '_'
    // takes its place.
    const QChar safe = invalid.contains(replacement) ? QLatin1Char('_') : replacement;
    QString result = text;
    for (const QChar character : invalid)
        result.replace(character, safe);
    // A name equal to a device name is wrapped on both sides: "CON" with '_' becomes "_CON_".
    if (StringsReservedDeviceNames().contains(result))
        result = safe + result + safe;
    for (const QChar character : StringsTrailingCharacters()) {
        while (!result.isEmpty() && result.endsWith(character))
            result.chop(1);
    }
    return result;
}

QString RemoveWhiteSpaces(const QString &text)
{
    // simplified() turns tabs and line breaks into single spaces first, so removing one character
    // is enough.
    return text.simplified().remove(QLatin1Char(' '));
}

bool IsWildcardString(const QString &text)
{
    return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
}

// Both strings must end with a null character. Tracing "abcbd" against "a*bd": after the asterisk
// "b" fits but "c" does not, so matching restarts at "bd" from the next text position until the
// final "bd" fits.
bool WildcardStringCompare(const QChar *text, const QChar *pattern)
{
    if (!text || !pattern)
        return false;
    // On a mismatch the last asterisk takes one more character and matching resumes after it.
    const QChar *afterStar = nullptr;
    const QChar *starText = nullptr;
    while (!text->isNull()) {
        if (*pattern == QLatin1Char('*')) {
            while (*pattern == QLatin1Char('*'))
                ++pattern;
            if (pattern->isNull())
                return true;
            afterStar = pattern;
            starText = text;
        } else if (!pattern->isNull() && (*pattern == QLatin1Char('?') || *pattern == *text)) {
            ++pattern;
            ++text;
        } else if (afterStar) {
            pattern = afterStar;
            text = ++starText;
        } else {
            return false;
        }
    }
    // The text is used up, and only asterisks can match nothing: "ab" fits "ab**" but not "ab?".
    while (*pattern == QLatin1Char('*'))
        ++pattern;
    return pattern->isNull();
}

int CreateRandomValue(const int &minimum, const int &maximum)
{
    if (maximum <= minimum)
        return minimum;
    // Both ends are included: -2 to 3 gives a range of 6 and offsets 0 to 5. The 64-bit steps keep
    // the difference from overflowing int.
    const quint64 range = quint64(qint64(maximum) - qint64(minimum)) + 1;
    QRandomGenerator *generator = QRandomGenerator::global();
    // The full int span has 2^32 values, one more than quint32 holds; any 32-bit number is then a
    // valid offset.
    const quint64 offset = range > std::numeric_limits<quint32>::max()
                               ? generator->generate()
                               : generator->bounded(quint32(range));
    return int(qint64(minimum) + qint64(offset));
}

QString GetRandomAlphaNumericString(const unsigned int &length)
{
    static const QString alphabet =
        QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    QRandomGenerator *generator = QRandomGenerator::global();
    QString result;
    result.reserve(int(length));
    for (unsigned int i = 0; i < length; ++i)
        result.append(alphabet.at(generator->bounded(int(alphabet.size()))));
    return result;
}

} // namespace Shared
