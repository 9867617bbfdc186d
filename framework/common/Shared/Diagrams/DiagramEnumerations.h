#pragma once

#include <Shared/Export.h>

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QPair>
#include <QString>

#include <qwt_column_symbol.h>
#include <qwt_event_pattern.h>
#include <qwt_interval.h>
#include <qwt_legend_data.h>
#include <qwt_picker.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>
#include <qwt_symbol.h>

#include <functional>

// The enumerations a diagram file or the configuration names by text, their names in both
// directions and the axis helpers. Names compare ignoring case; a failed conversion gives the
// table's fallback and reports through ok (null allowed).
// Each has int underneath, so a number read back from a file is a defined value even when it
// names no enumerator.
namespace Shared::Diagrams {

enum AxisDomain : int { AxisDomainUnknown = 0, AxisDomainTime = 1, AxisDomainNumeric = 2 };

enum AxisScalingAdjustmentProvider : int {
    AxisScalingAdjustmentUnknown = 0,
    AxisScalingAdjustmentFixed = 1,
    AxisScalingAdjustmentAutomatic = 2,
    AxisScalingAdjustmentAdjustable = 3
};

enum AxisScalingType : int {
    AxisScalingUnknown = 0,
    AxisScalingLinear = 1,
    AxisScalingLogarithmic = 2,
    AxisScalingLogarithmicPositive = 3
};

enum GridIdentification : int { GridUnknown = 0, GridMajor = 1, GridMinor = 2 };

enum PixelFilterType : int { PassThroughFilter = 0, MaxFilter = 1, MinMaxFilter = 2 };

enum RangeBandOrientation : int {
    NoRangeBandOrientation = 0,
    SquareRangeBand = 1,
    HorizontalRangeBand = 2,
    VerticalRangeBand = 3
};

enum RangeBandRulerMode : int {
    NoRulerMode = 0,
    RulerModeOff = 1,
    RulerModeOn = 2,
    RulerModeAuto = 3
};

enum RangeBandRulerRole : int {
    FirstHorizontalRuler = 1,
    SecondHorizontalRuler = 2,
    FirstVerticalRuler = 3,
    SecondVerticalRuler = 4
};

// The plot item kinds of the series; the values are the run-time types of the series items.
enum CustomQwtPlotType : int {
    NoPlotType = 0,
    CurvePlotType = 1001,
    RasterPlotType = 1002,
    VerticalBarPlotType = 1003,
    HorizontalBarPlotType = 1004,
    EllipticCurvePlotType = 1005
};

enum LegendPosition : int {
    LegendUnknown = -1,
    LegendLeft = 0,
    LegendRight = 1,
    LegendBottom = 2,
    LegendTop = 3,
    LegendExtern = 4
};

// Text to value.
QUENBY_EXPORT AxisDomain ConvertStringToAxisDomain(const QString &text, bool *ok = nullptr);
QUENBY_EXPORT AxisScalingAdjustmentProvider
ConvertStringToAxisScalingAdjustmentProvider(const QString &text, bool *ok = nullptr);
QUENBY_EXPORT AxisScalingType ConvertStringToAxisScaling(const QString &text, bool *ok = nullptr);
QUENBY_EXPORT GridIdentification ConvertStringToGridIdentification(const QString &text,
                                                                   bool *ok = nullptr);
QUENBY_EXPORT PixelFilterType ConvertStringToPixelFilterType(const QString &text,
                                                             bool *ok = nullptr);
QUENBY_EXPORT RangeBandOrientation ConvertStringToRangeBandOrientation(const QString &text,
                                                                       bool *ok = nullptr);
QUENBY_EXPORT RangeBandRulerMode ConvertStringToRangeBandRulerMode(const QString &text,
                                                                   bool *ok = nullptr);
// A non-empty unknown text is also logged.
QUENBY_EXPORT QwtPlot::Axis ConvertStringToAxisIdentification(const QString &text,
                                                              bool *ok = nullptr);
QUENBY_EXPORT QwtColumnSymbol::FrameStyle ConvertStringToColumnSymbolFrameStyle(const QString &text,
                                                                                bool *ok = nullptr);
QUENBY_EXPORT QwtColumnSymbol::Style ConvertStringToColumnSymbolStyle(const QString &text,
                                                                      bool *ok = nullptr);
QUENBY_EXPORT QwtPicker::DisplayMode ConvertStringToDisplayMode(const QString &text,
                                                                bool *ok = nullptr);
QUENBY_EXPORT QwtEventPattern::KeyPatternCode ConvertStringToKeyPatternCode(const QString &text,
                                                                            bool *ok = nullptr);
QUENBY_EXPORT QwtEventPattern::MousePatternCode ConvertStringToMousePatternCode(const QString &text,
                                                                                bool *ok = nullptr);
// A non-empty unknown text is also logged.
QUENBY_EXPORT QwtPlotCurve::LegendAttribute ConvertStringToLegendAttribute(const QString &text,
                                                                           bool *ok = nullptr);
QUENBY_EXPORT QwtPlotMarker::LineStyle ConvertStringToPlotMarkerLineStyle(const QString &text,
                                                                          bool *ok = nullptr);
QUENBY_EXPORT QwtSymbol::Style ConvertStringToSymbolStyle(const QString &text, bool *ok = nullptr);
QUENBY_EXPORT QwtLegendData::Mode ConvertStringToLegendDataMode(const QString &text,
                                                                bool *ok = nullptr);
// "unknown" is a name of its own: it gives -1 with ok true.
QUENBY_EXPORT LegendPosition ConvertStringToLegendPosition(const QString &text, bool *ok = nullptr);
// Every text not in the table is a plain curve: ok is always true.
QUENBY_EXPORT CustomQwtPlotType ConvertStringToCustomPlotType(const QString &text,
                                                              bool *ok = nullptr);

using StringToIntExtension = std::function<int(const QString &, bool *)>;
using IntToStringExtension = std::function<QString(const int &, bool *)>;

// A text naming a raster, elliptic or bar series gives no curve (-1); an unknown text goes to
// the extension when set, else gives lines.
QUENBY_EXPORT QwtPlotCurve::CurveStyle
ConvertStringToCurveStyle(const QString &text, const StringToIntExtension &extension = {},
                          bool *ok = nullptr);
QUENBY_EXPORT QwtPicker::RubberBand
ConvertStringToRubberBand(const QString &text, bool *ok = nullptr,
                          const StringToIntExtension &extension = {});

// Value to text.
QUENBY_EXPORT QString ConvertAxisDomainToString(const AxisDomain &value, bool *ok = nullptr);
QUENBY_EXPORT QString ConvertAxisScalingAdjustmentProviderToString(
    const AxisScalingAdjustmentProvider &value, bool *ok = nullptr);
QUENBY_EXPORT QString ConvertAxisScalingToString(const AxisScalingType &value, bool *ok = nullptr);
QUENBY_EXPORT QString ConvertGridIdentificationToString(const GridIdentification &value,
                                                        bool *ok = nullptr);
QUENBY_EXPORT QString ConvertPixelFilterTypeToString(const PixelFilterType &value,
                                                     bool *ok = nullptr);
QUENBY_EXPORT QString ConvertRangeBandOrientationToString(const RangeBandOrientation &value,
                                                          bool *ok = nullptr);
QUENBY_EXPORT QString ConvertRangeBandRulerModeToString(const RangeBandRulerMode &value,
                                                        bool *ok = nullptr);
QUENBY_EXPORT QString ConvertAxisIdentificationToString(const QwtPlot::Axis &value,
                                                        bool *ok = nullptr);
QUENBY_EXPORT QString
ConvertColumnSymbolFrameStyleToString(const QwtColumnSymbol::FrameStyle &value, bool *ok = nullptr);
QUENBY_EXPORT QString ConvertColumnSymbolStyleToString(const QwtColumnSymbol::Style &value,
                                                       bool *ok = nullptr);
QUENBY_EXPORT QString ConvertDisplayModeToString(const QwtPicker::DisplayMode &value,
                                                 bool *ok = nullptr);
QUENBY_EXPORT QString ConvertKeyPatternCodeToString(const QwtEventPattern::KeyPatternCode &value,
                                                    bool *ok = nullptr);
QUENBY_EXPORT QString
ConvertMousePatternCodeToString(const QwtEventPattern::MousePatternCode &value, bool *ok = nullptr);
QUENBY_EXPORT QString ConvertLegendAttributeToString(const QwtPlotCurve::LegendAttribute &value,
                                                     bool *ok = nullptr);
QUENBY_EXPORT QString ConvertLegendDataModeToString(const QwtLegendData::Mode &value,
                                                    bool *ok = nullptr);
QUENBY_EXPORT QString ConvertLegendPositionToString(const LegendPosition &value,
                                                    bool *ok = nullptr);
QUENBY_EXPORT QString ConvertPlotMarkerLineStyleToString(const QwtPlotMarker::LineStyle &value,
                                                         bool *ok = nullptr);
QUENBY_EXPORT QString ConvertSymbolStyleToString(const QwtSymbol::Style &value, bool *ok = nullptr);
// Values above 100 without a row go to the extension when set.
QUENBY_EXPORT QString ConvertCurveStyleToString(const int &value,
                                                const IntToStringExtension &extension = {},
                                                bool *ok = nullptr);
QUENBY_EXPORT QString ConvertRubberBandToString(const int &value, bool *ok = nullptr,
                                                const IntToStringExtension &extension = {});

// The translated display names of the scaling types.
QUENBY_EXPORT QMap<AxisScalingType, QString> GetAxisScalingDisplayNames();

// Symbols: a new symbol owned by the caller, or null for an empty object. What could be read is
// applied even when ok ends false.
QUENBY_EXPORT QwtSymbol *ConvertJsonToQwtSymbol(const QJsonObject &json, bool *ok = nullptr);
QUENBY_EXPORT QJsonObject ConvertQwtSymbolToJson(const QwtSymbol *symbol);

// Axes.
QUENBY_EXPORT QList<QPair<QwtPlot::Axis, QString>> GetAvailableAxisIdentifications();
QUENBY_EXPORT bool IsHorizontalAxis(const QwtPlot::Axis &axis);
QUENBY_EXPORT bool IsVerticalAxis(const QwtPlot::Axis &axis);
// Widens the interval outwards by the margins relative to the magnitude of each bound.
QUENBY_EXPORT QwtInterval ResizeAxisInterval(const QwtInterval &interval,
                                             const double &maximumMargin,
                                             const double &minimumMargin);
// The resized data interval, or current when that is invalid or of no width.
QUENBY_EXPORT QwtInterval RecalculateAxisInterval(const QwtInterval &current,
                                                  const QwtInterval &data,
                                                  const double &maximumMargin,
                                                  const double &minimumMargin);
QUENBY_EXPORT QwtInterval RecalculateAxisInterval(const QwtInterval &current,
                                                  const QwtInterval &data, const double &margin);

} // namespace Shared::Diagrams

Q_DECLARE_METATYPE(Shared::Diagrams::AxisScalingType)
// A ruler mode is the item data of the range band editors' mode choices.
Q_DECLARE_METATYPE(Shared::Diagrams::RangeBandRulerMode)
// The curve of a picked point travels in signals.
Q_DECLARE_METATYPE(QwtPlotCurve *)
