/*
 * Lets callers turn rates into colours without knowing the concrete palette class. In ColorPalette
 * the calls build on each other: the base palette feeds the user palette, the size of the user
 * palette feeds the rate steps, and after that convertRateToColorIndex() gives an index into
 * getColorTable().
 */
#pragma once

#include <Shared/Export.h>

#include <QColor>
#include <QJsonObject>
#include <QString>
#include <QVector>

namespace Shared::ColorPalette {

// Maps rates onto the colours of a user palette.
class QUENBY_EXPORT BaseColorPalette
{
public:
    BaseColorPalette() = default;
    BaseColorPalette(const BaseColorPalette &other) = default;
    BaseColorPalette &operator=(const BaseColorPalette &other) = default;

    virtual void createDefaultPalette() = 0;
    virtual bool createDefaultUserPalette(const unsigned short &numberOfColors) = 0;
    virtual void calculateUserRateSteps(const double &startRate, const double &endRate) = 0;
    virtual QVector<double> getRateSteps() const = 0;
    virtual unsigned short convertRateToColorIndex(const double &rate) const = 0;
    virtual QVector<QColor> getColorTable() const = 0;
    virtual bool setUserPalette(const QVector<QColor> &colors) = 0;
    virtual bool setUserPaletteColorToIndex(const unsigned short &index, const QColor &color) = 0;
    virtual unsigned short getMininumNumberOfUserColors() const = 0;
    virtual unsigned short getMaximumNumberOfUserColors() const = 0;
    virtual int getCurrentNumberOfUserColors() const = 0;
    virtual QString getPaletteName() const = 0;
    virtual void setPaletteName(const QString &name) = 0;
    virtual QJsonObject convertToJson() const = 0;
    virtual bool savePaletteToFile(const QString &path) const = 0;
    virtual bool loadPaletteFromFile(const QString &path) = 0;

protected:
    // Protected, so code that holds just a BaseColorPalette pointer cannot delete the object;
    // ownership has to stay with a holder of the derived type.
    virtual ~BaseColorPalette() = default;
};

} // namespace Shared::ColorPalette
