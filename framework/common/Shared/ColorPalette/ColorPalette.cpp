/*
 * Builds a user palette from ten base colours, lays it over a logarithmic rate scale and converts
 * the result to and from JSON. createDefaultPalette() has to run before
 * createDefaultUserPalette(), which otherwise leaves its entries white. The scale depends on the
 * number of user colours, so calculateUserRateSteps() comes after the user palette is set and
 * again whenever its size changes. Loading follows the same order: size the palette, compute the
 * scale, then overwrite the colours.
 */
#include "ColorPalette.h"

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include <cmath>

namespace Shared::ColorPalette {

namespace {

// The lower limit also keeps the divisor n - 1 in calculateUserRateSteps() above zero once a
// palette has been set.
const unsigned short ColorPaletteMinimumColors = 5;
const unsigned short ColorPaletteMaximumColors = 32;

// Used by both convertToJson() and loadPaletteFromJson(); after a change here, files saved earlier
// no longer match.
const QString ColorPaletteNameKey = QStringLiteral("Name");
const QString ColorPaletteStartRateKey = QStringLiteral("StartRate");
const QString ColorPaletteEndRateKey = QStringLiteral("EndRate");
const QString ColorPaletteNumberKey = QStringLiteral("NumberOfColors");
const QString ColorPaletteColorsKey = QStringLiteral("Colors");

// c colours from a towards b; b itself is never reached.
QVector<QColor> ColorPaletteGradient(const QColor &a, const QColor &b, const int &count)
{
    QVector<QColor> gradient;
    for (int i = 0; i < count; ++i) {
        gradient.append(QColor(a.red() + (b.red() - a.red()) * i / count,
                               a.green() + (b.green() - a.green()) * i / count,
                               a.blue() + (b.blue() - a.blue()) * i / count));
    }
    return gradient;
}

} // namespace

ColorPalette::~ColorPalette() = default;

void ColorPalette::createDefaultPalette()
{
    m_basePalette << QColor(255, 255, 255) << QColor(0, 0, 0) << QColor(0, 0, 128)
                  << QColor(0, 0, 255) << QColor(0, 188, 254) << QColor(51, 204, 51)
                  << QColor(153, 255, 102) << QColor(255, 255, 102) << QColor(255, 0, 255)
                  << QColor(255, 0, 0);
}

bool ColorPalette::createDefaultUserPalette(const unsigned short &numberOfColors)
{
    const int n = numberOfColors;
    if (n < getMininumNumberOfUserColors() || n > getMaximumNumberOfUserColors())
        return false;
    m_userPalette = QVector<QColor>(n, QColor(255, 255, 255));
    const int d = m_basePalette.size();
    // The base is long enough, so its first n colours are taken unchanged, without blending.
    if (n <= d) {
        for (int i = 0; i < n; ++i)
            m_userPalette[i] = m_basePalette.at(i);
        return true;
    }
    // Base colours are spread over the n slots and the gaps are blended. For n = 12 and d = 10
    // they land on 0, 1, 2, 3, 4, 6, 7, 8, 9 and 11, leaving 5 and 10 to fill. Starting at -1
    // makes the first span 1, so no colour is read before slot 0.
    int previous = -1;
    for (int k = 0; k < d; ++k) {
        // The last base colour is pinned to the last slot; k * n / d would give 10 in the example
        // and leave slot 11 white.
        const int slot = k == d - 1 ? n - 1 : k * n / d;
        const int span = slot - previous;
        if (span > 1) {
            const QVector<QColor> gradient =
                ColorPaletteGradient(m_userPalette.at(previous), m_basePalette.at(k), span);
            // Entry 0 is the colour already in the previous slot. Slot 5 of 12 lies between (0,
            // 188, 254) and (51, 204, 51) and becomes (25, 196, 153).
            for (int i = 1; i < span; ++i)
                m_userPalette[previous + i] = gradient.at(i);
        }
        m_userPalette[slot] = m_basePalette.at(k);
        previous = slot;
    }
    return true;
}

// Callers must pass two different positive rates and have a palette of at least two colours,
// because of the logarithms and the divisions by b - a and n - 1.
void ColorPalette::calculateUserRateSteps(const double &startRate, const double &endRate)
{
    m_startRate = startRate;
    m_endRate = endRate;
    const double a = std::log10(startRate);
    const double b = std::log10(endRate);
    const int n = m_userPalette.size();
    m_rateSteps.clear();
    // Evenly spaced exponents: 5 colours from 1 to 10000 give the steps 1, 10, 100, 1000 and
    // 10000.
    for (int i = 0; i < n; ++i)
        m_rateSteps.append(std::pow(10.0, a + i * (b - a) / (n - 1)));
    // The line maps the start rate to 1 and the end rate to n, which leaves index 0 for rates
    // below the start. In the example slope and offset are both 1.
    m_slope = (n - 1) / (b - a);
    m_offset = 1 - m_slope * a;
}

QVector<double> ColorPalette::getRateSteps() const
{
    return m_rateSteps;
}

unsigned short ColorPalette::convertRateToColorIndex(const double &rate) const
{
    // With 5 colours from 1 to 10000, a rate of 50 gives trunc(1.699 + 1) = 2 and a rate of 0.5
    // gives 0. Until the scale is calculated, slope and offset are 0 and the result is 0.
    const double index = std::trunc(std::log10(rate) * m_slope + m_offset);
    // Also catches rates of 0 and below (minus infinity or not a number).
    if (!(index > 0))
        return 0;
    const int last = m_userPalette.size() - 1;
    // The end rate itself maps to n and is cut to the last index. For an empty palette last is -1,
    // which must not reach the unsigned cast.
    if (index > last)
        return static_cast<unsigned short>(last < 0 ? 0 : last);
    return static_cast<unsigned short>(index);
}

QVector<QColor> ColorPalette::getColorTable() const
{
    return m_userPalette;
}

bool ColorPalette::setUserPalette(const QVector<QColor> &colors)
{
    if (colors.size() < getMininumNumberOfUserColors() ||
        colors.size() > getMaximumNumberOfUserColors())
        return false;
    // Rate steps, slope and offset stay as they were, so a different number of colours needs a new
    // calculateUserRateSteps() call.
    m_userPalette = colors;
    return true;
}

bool ColorPalette::setUserPaletteColorToIndex(const unsigned short &index, const QColor &color)
{
    if (index >= m_userPalette.size())
        return false;
    m_userPalette[index] = color;
    return true;
}

unsigned short ColorPalette::getMininumNumberOfUserColors() const
{
    return ColorPaletteMinimumColors;
}

unsigned short ColorPalette::getMaximumNumberOfUserColors() const
{
    return ColorPaletteMaximumColors;
}

int ColorPalette::getCurrentNumberOfUserColors() const
{
    return m_userPalette.size();
}

QString ColorPalette::getPaletteName() const
{
    return m_paletteName;
}

void ColorPalette::setPaletteName(const QString &name)
{
    m_paletteName = name;
}

QJsonObject ColorPalette::convertToJson() const
{
    QJsonObject colors;
    for (int i = 0; i < m_userPalette.size(); ++i) {
        // Eight hex digits with alpha first: QColor(0, 0, 128) becomes "ff000080". The index is
        // the key because a QJsonObject does not keep insertion order.
        colors.insert(QString::number(i),
                      QStringLiteral("%1").arg(m_userPalette.at(i).rgb(), 8, 16, QLatin1Char('0')));
    }
    QJsonObject object;
    object.insert(ColorPaletteNameKey, m_paletteName);
    object.insert(ColorPaletteStartRateKey, m_startRate);
    object.insert(ColorPaletteEndRateKey, m_endRate);
    object.insert(ColorPaletteNumberKey, m_userPalette.size());
    object.insert(ColorPaletteColorsKey, colors);
    return object;
}

bool ColorPalette::savePaletteToFile(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        MODULE_LOG().warning() << "ColorPalette::savePaletteToFile() cannot open file=" << path;
        return false;
    }
    // The result needs no check here: QSaveFile remembers a write error and commit() then fails,
    // leaving an existing target file untouched.
    file.write(QJsonDocument(convertToJson()).toJson(QJsonDocument::Indented));
    if (!file.commit()) {
        MODULE_LOG().warning() << "ColorPalette::savePaletteToFile() cannot write file=" << path;
        return false;
    }
    return true;
}

bool ColorPalette::loadPaletteFromFile(const QString &path)
{
    const QJsonDocument document = Shared::LoadJsonFromFile(QFileInfo(path), nullptr);
    if (document.isNull() || !document.isObject())
        return false;
    // loadPaletteFromJson() changes members as it goes and may fail halfway, at a missing colour
    // for example, so the copy is needed to restore them.
    const ColorPalette previous(*this);
    if (loadPaletteFromJson(document.object()))
        return true;
    ColorPalette::operator=(previous);
    return false;
}

bool ColorPalette::loadPaletteFromJson(const QJsonObject &object)
{
    const QString name = object.value(ColorPaletteNameKey).toString();
    const double startRate = object.value(ColorPaletteStartRateKey).toDouble(0);
    const double endRate = object.value(ColorPaletteEndRateKey).toDouble(0);
    const int number = object.value(ColorPaletteNumberKey).toInt(0);
    const QJsonObject colors = object.value(ColorPaletteColorsKey).toObject();
    // The logarithmic scale needs two different positive rates.
    if (!(startRate > 0) || !(endRate > 0) || startRate == endRate)
        return false;
    // With the count equal to the number of entries, finding each key from 0 to number - 1 below
    // also rules out extra keys.
    if (number < getMininumNumberOfUserColors() || number > getMaximumNumberOfUserColors() ||
        number != colors.size())
        return false;
    // Sets the size that both the rate scale and the index check in setUserPaletteColorToIndex()
    // rely on; its default colours are all overwritten below.
    if (!createDefaultUserPalette(static_cast<unsigned short>(number)))
        return false;
    setPaletteName(name);
    calculateUserRateSteps(startRate, endRate);
    for (int i = 0; i < number; ++i) {
        const QString key = QString::number(i);
        if (!colors.contains(key)) {
            MODULE_LOG().warning()
                << "ColorPalette::loadPaletteFromFile() missing color number=" << i;
            return false;
        }
        // Text that is not a hex number yields 0, which is black. QColor::fromRgb() ignores the
        // stored alpha, so loaded colours are opaque.
        const QRgb rgb = colors.value(key).toString().toUInt(nullptr, 16);
        if (!setUserPaletteColorToIndex(static_cast<unsigned short>(i), QColor::fromRgb(rgb)))
            return false;
    }
    return true;
}

} // namespace Shared::ColorPalette
