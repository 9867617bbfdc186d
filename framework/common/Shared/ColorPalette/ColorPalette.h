#pragma once

#include <Shared/ColorPalette/BaseColorPalette.h>

namespace Shared::ColorPalette {

// A user palette of 5 to 32 colours spread over a logarithmic rate scale, built from a base
// palette of ten colours and stored as a JSON file.
class QUENBY_EXPORT ColorPalette : public BaseColorPalette
{
public:
    ColorPalette() = default;
    ColorPalette(const ColorPalette &other) = default;
    ColorPalette &operator=(const ColorPalette &other) = default;
    ~ColorPalette() override;

    void createDefaultPalette() override;
    bool createDefaultUserPalette(const unsigned short &numberOfColors) override;
    void calculateUserRateSteps(const double &startRate, const double &endRate) override;
    QVector<double> getRateSteps() const override;
    unsigned short convertRateToColorIndex(const double &rate) const override;
    QVector<QColor> getColorTable() const override;
    bool setUserPalette(const QVector<QColor> &colors) override;
    bool setUserPaletteColorToIndex(const unsigned short &index, const QColor &color) override;
    unsigned short getMininumNumberOfUserColors() const override;
    unsigned short getMaximumNumberOfUserColors() const override;
    int getCurrentNumberOfUserColors() const override;
    QString getPaletteName() const override;
    void setPaletteName(const QString &name) override;
    QJsonObject convertToJson() const override;
    // False when the file cannot be written.
    bool savePaletteToFile(const QString &path) const override;
    // A refused file leaves the palette as it was.
    bool loadPaletteFromFile(const QString &path) override;

private:
    bool loadPaletteFromJson(const QJsonObject &object);

    QVector<QColor> m_basePalette;
    QVector<QColor> m_userPalette;
    QVector<double> m_rateSteps;
    double m_startRate = 0;
    double m_endRate = 0;
    double m_slope = 0;
    double m_offset = 0;
    QString m_paletteName;
};

} // namespace Shared::ColorPalette
