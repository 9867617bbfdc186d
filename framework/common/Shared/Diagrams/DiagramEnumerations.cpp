/*
 * Translates diagram settings, largely Qwt enumerations, between values and names, and adds
 * helpers for symbols as JSON and for axis intervals. The rows of an enumeration live in a
 * function-local static table; the conversions hand that table and a fallback to a few shared
 * templates, which search it from the top. Row order therefore matters where a value occurs more
 * than once. The optional ok pointer tells a match from a fallback, but its meaning varies: some
 * conversions report success for the fallback as well.
 */
#include "Shared/Diagrams/DiagramEnumerations.h"

#include <Shared/Conversion/QtConversion.h>
#include <Shared/Logging/Log.h>

#include <QCoreApplication>
#include <QLocale>
#include <QVector>

#include <cmath>

namespace Shared::Diagrams {

namespace {

// A vector keeps the row order and allows a value to appear with several names, which a map keyed
// by value would not.
template<typename T> using DiagramNameTable = QVector<QPair<T, QString>>;

// Callers may pass null for ok; the conversions write to it through this function so that they
// need no test of their own.
void SetDiagramNameOk(bool *ok, const bool &value)
{
    if (ok)
        *ok = value;
}

// Stops at the first match. *value is written only on success, so a caller can preset it with its
// fallback.
template<typename T>
bool FindDiagramValueByName(const DiagramNameTable<T> &table, const QString &text, T *value)
{
    for (const auto &row : table) {
        if (QString::compare(row.second, text, Qt::CaseInsensitive) == 0) {
            *value = row.first;
            return true;
        }
    }
    return false;
}

// Of several names for one value the topmost row wins: RasterPlotType would come out as "image",
// not as "raster". *name stays untouched when no row matches.
template<typename T>
bool FindDiagramNameByValue(const DiagramNameTable<T> &table, const T &value, QString *name)
{
    for (const auto &row : table) {
        if (row.first == value) {
            *name = row.second;
            return true;
        }
    }
    return false;
}

// The usual text-to-value rule: ok false first, true on the first matching row.
template<typename T>
T DiagramTextToValue(const DiagramNameTable<T> &table, const QString &text, const T &fallback,
                     bool *ok)
{
    SetDiagramNameOk(ok, false);
    T value = fallback;
    if (FindDiagramValueByName(table, text, &value)) {
        SetDiagramNameOk(ok, true);
        return value;
    }
    return fallback;
}

// A value without a row gives the fallback text with ok false. That text need not be a name in the
// table: GridUnknown gives "unknown", which GridIdentificationNames does not list, so reading it
// back reports no match either.
template<typename T>
QString DiagramValueToText(const DiagramNameTable<T> &table, const T &value,
                           const QString &fallback, bool *ok)
{
    SetDiagramNameOk(ok, false);
    QString name;
    if (FindDiagramNameByValue(table, value, &name)) {
        SetDiagramNameOk(ok, true);
        return name;
    }
    return fallback;
}

// A value without a row gives the name of the table's own fallback value, found again, so ok
// ends true.
template<typename T>
QString DiagramValueToTextOrFallbackRow(const DiagramNameTable<T> &table, const T &value,
                                        const T &fallback, bool *ok)
{
    SetDiagramNameOk(ok, false);
    QString name;
    // The second search runs only after the first has failed. For an AxisScalingType without a row
    // it finds AxisScalingUnknown, which gives "unknown" and ok true.
    if (FindDiagramNameByValue(table, value, &name) ||
        FindDiagramNameByValue(table, fallback, &name)) {
        SetDiagramNameOk(ok, true);
        return name;
    }
    // Reached only when the fallback has no row either; name is then still null and ok false.
    return name;
}

// Built at the first call and shared afterwards, like the tables below; C++ guarantees that
// concurrent first calls initialise such a static once. AxisDomainUnknown has no row, so
// converting it to text gives "unknown" with ok false.
const DiagramNameTable<AxisDomain> &AxisDomainNames()
{
    static const DiagramNameTable<AxisDomain> table{{AxisDomainNumeric, QString()},
                                                    {AxisDomainNumeric, QStringLiteral("numeric")},
                                                    {AxisDomainTime, QStringLiteral("time")}};
    return table;
}

// The unknown value has a row of its own here, so the text "unknown" is a real match with ok true.
// The same holds for AxisScalingNames and LegendPositionNames.
const DiagramNameTable<AxisScalingAdjustmentProvider> &AxisScalingAdjustmentProviderNames()
{
    static const DiagramNameTable<AxisScalingAdjustmentProvider> table{
        {AxisScalingAdjustmentUnknown, QStringLiteral("unknown")},
        {AxisScalingAdjustmentFixed, QStringLiteral("fixed")},
        {AxisScalingAdjustmentAutomatic, QStringLiteral("automatic")},
        {AxisScalingAdjustmentAdjustable, QStringLiteral("adjustable")}};
    return table;
}

const DiagramNameTable<AxisScalingType> &AxisScalingNames()
{
    static const DiagramNameTable<AxisScalingType> table{
        {AxisScalingUnknown, QStringLiteral("unknown")},
        {AxisScalingLinear, QStringLiteral("linear")},
        {AxisScalingLogarithmic, QStringLiteral("logarithmic")},
        {AxisScalingLogarithmicPositive, QStringLiteral("logarithmic_positive")}};
    return table;
}

// GridUnknown, the result of a failed lookup by name, has no row.
const DiagramNameTable<GridIdentification> &GridIdentificationNames()
{
    static const DiagramNameTable<GridIdentification> table{{GridMajor, QStringLiteral("major")},
                                                            {GridMinor, QStringLiteral("minor")}};
    return table;
}

// The values are the ones from which CanvasPixelFilterBase::CreateCanvasPixelFilterByType builds
// its filters.
const DiagramNameTable<PixelFilterType> &PixelFilterTypeNames()
{
    static const DiagramNameTable<PixelFilterType> table{
        {PassThroughFilter, QStringLiteral("pass_through")},
        {MaxFilter, QStringLiteral("max_filter")},
        {MinMaxFilter, QStringLiteral("min_max_filter")}};
    return table;
}

// NoRangeBandOrientation and its text "no_orientation" have no row, so neither direction reports
// them as a match. RangeBandRulerModeNames treats NoRulerMode the same way.
const DiagramNameTable<RangeBandOrientation> &RangeBandOrientationNames()
{
    static const DiagramNameTable<RangeBandOrientation> table{
        {HorizontalRangeBand, QStringLiteral("horizontal")},
        {VerticalRangeBand, QStringLiteral("vertical")},
        {SquareRangeBand, QStringLiteral("square")}};
    return table;
}

const DiagramNameTable<RangeBandRulerMode> &RangeBandRulerModeNames()
{
    static const DiagramNameTable<RangeBandRulerMode> table{
        {RulerModeOn, QStringLiteral("on")},
        {RulerModeOff, QStringLiteral("off")},
        {RulerModeAuto, QStringLiteral("auto")}};
    return table;
}

// Several names lead to the same type. Curve style names must stay out of this table:
// ConvertStringToCurveStyle searches it first and would return NoCurve for them.
const DiagramNameTable<CustomQwtPlotType> &CustomPlotTypeNames()
{
    static const DiagramNameTable<CustomQwtPlotType> table{
        {RasterPlotType, QStringLiteral("image")},
        {RasterPlotType, QStringLiteral("raster")},
        {EllipticCurvePlotType, QStringLiteral("elliptic")},
        {EllipticCurvePlotType, QStringLiteral("elliptic_curve")},
        {VerticalBarPlotType, QStringLiteral("vertical")},
        {VerticalBarPlotType, QStringLiteral("vertical_bar")},
        {VerticalBarPlotType, QStringLiteral("bar_vertical")},
        {HorizontalBarPlotType, QStringLiteral("horizontal")},
        {HorizontalBarPlotType, QStringLiteral("horizontal_bar")},
        {HorizontalBarPlotType, QStringLiteral("bar_horizontal")}};
    return table;
}

// The prefix belongs to the name: "left" alone matches nothing here, while AxisNames uses the bare
// word.
const DiagramNameTable<LegendPosition> &LegendPositionNames()
{
    static const DiagramNameTable<LegendPosition> table{
        {LegendUnknown, QStringLiteral("unknown")},
        {LegendLeft, QStringLiteral("legend_left")},
        {LegendRight, QStringLiteral("legend_right")},
        {LegendBottom, QStringLiteral("legend_bottom")},
        {LegendTop, QStringLiteral("legend_top")},
        {LegendExtern, QStringLiteral("legend_extern")}};
    return table;
}

// The row order is visible to callers, because GetAvailableAxisIdentifications hands out this
// table as a list.
const DiagramNameTable<QwtPlot::Axis> &AxisNames()
{
    static const DiagramNameTable<QwtPlot::Axis> table{{QwtPlot::yLeft, QStringLiteral("left")},
                                                       {QwtPlot::yRight, QStringLiteral("right")},
                                                       {QwtPlot::xBottom, QStringLiteral("bottom")},
                                                       {QwtPlot::xTop, QStringLiteral("top")}};
    return table;
}

const DiagramNameTable<QwtColumnSymbol::FrameStyle> &ColumnFrameStyleNames()
{
    static const DiagramNameTable<QwtColumnSymbol::FrameStyle> table{
        {QwtColumnSymbol::NoFrame, QStringLiteral("no_frame")},
        {QwtColumnSymbol::Plain, QStringLiteral("plain")},
        {QwtColumnSymbol::Raised, QStringLiteral("raised")}};
    return table;
}

// QwtColumnSymbol::UserStyle has no row and is therefore written as "no_style".
const DiagramNameTable<QwtColumnSymbol::Style> &ColumnStyleNames()
{
    static const DiagramNameTable<QwtColumnSymbol::Style> table{
        {QwtColumnSymbol::NoStyle, QStringLiteral("no_style")},
        {QwtColumnSymbol::Box, QStringLiteral("box")}};
    return table;
}

// The capitals matter only for output, since the search by name ignores case: "lines" gives Lines
// too. Custom styles have no rows and are left to the extension callbacks.
const DiagramNameTable<QwtPlotCurve::CurveStyle> &CurveStyleNames()
{
    static const DiagramNameTable<QwtPlotCurve::CurveStyle> table{
        {QwtPlotCurve::NoCurve, QStringLiteral("NoCurve")},
        {QwtPlotCurve::Lines, QStringLiteral("Lines")},
        {QwtPlotCurve::Sticks, QStringLiteral("Sticks")},
        {QwtPlotCurve::Steps, QStringLiteral("Steps")},
        {QwtPlotCurve::Dots, QStringLiteral("Dots")}};
    return table;
}

const DiagramNameTable<QwtPicker::DisplayMode> &DisplayModeNames()
{
    static const DiagramNameTable<QwtPicker::DisplayMode> table{
        {QwtPicker::AlwaysOff, QStringLiteral("always_off")},
        {QwtPicker::AlwaysOn, QStringLiteral("always_on")},
        {QwtPicker::ActiveOnly, QStringLiteral("active_only")}};
    return table;
}

// KeyPatternCount is not a key and has no row, which lets it mark a failed lookup.
// MousePatternCount plays the same part for the mouse patterns.
const DiagramNameTable<QwtEventPattern::KeyPatternCode> &KeyPatternCodeNames()
{
    static const DiagramNameTable<QwtEventPattern::KeyPatternCode> table{
        {QwtEventPattern::KeySelect1, QStringLiteral("key_select_1")},
        {QwtEventPattern::KeySelect2, QStringLiteral("key_select_2")},
        {QwtEventPattern::KeyAbort, QStringLiteral("key_abort")},
        {QwtEventPattern::KeyLeft, QStringLiteral("key_left")},
        {QwtEventPattern::KeyRight, QStringLiteral("key_right")},
        {QwtEventPattern::KeyUp, QStringLiteral("key_up")},
        {QwtEventPattern::KeyDown, QStringLiteral("key_down")},
        {QwtEventPattern::KeyRedo, QStringLiteral("key_redo")},
        {QwtEventPattern::KeyUndo, QStringLiteral("key_undo")},
        {QwtEventPattern::KeyHome, QStringLiteral("key_home")}};
    return table;
}

const DiagramNameTable<QwtEventPattern::MousePatternCode> &MousePatternCodeNames()
{
    static const DiagramNameTable<QwtEventPattern::MousePatternCode> table{
        {QwtEventPattern::MouseSelect1, QStringLiteral("mouse_select_1")},
        {QwtEventPattern::MouseSelect2, QStringLiteral("mouse_select_2")},
        {QwtEventPattern::MouseSelect3, QStringLiteral("mouse_select_3")},
        {QwtEventPattern::MouseSelect4, QStringLiteral("mouse_select_4")},
        {QwtEventPattern::MouseSelect5, QStringLiteral("mouse_select_5")},
        {QwtEventPattern::MouseSelect6, QStringLiteral("mouse_select_6")}};
    return table;
}

// Qwt's legend attributes are bit flags, and the rows cover single flags only. LegendShowLine
// combined with LegendShowSymbol, value 3, has no row.
const DiagramNameTable<QwtPlotCurve::LegendAttribute> &LegendAttributeNames()
{
    static const DiagramNameTable<QwtPlotCurve::LegendAttribute> table{
        {QwtPlotCurve::LegendNoAttribute, QStringLiteral("NoAttribute")},
        {QwtPlotCurve::LegendShowLine, QStringLiteral("ShowLine")},
        {QwtPlotCurve::LegendShowSymbol, QStringLiteral("ShowSymbol")},
        {QwtPlotCurve::LegendShowBrush, QStringLiteral("ShowBrush")}};
    return table;
}

const DiagramNameTable<QwtLegendData::Mode> &LegendDataModeNames()
{
    static const DiagramNameTable<QwtLegendData::Mode> table{
        {QwtLegendData::ReadOnly, QStringLiteral("ReadOnly")},
        {QwtLegendData::Clickable, QStringLiteral("Clickable")},
        {QwtLegendData::Checkable, QStringLiteral("Checkable")}};
    return table;
}

const DiagramNameTable<QwtPlotMarker::LineStyle> &MarkerLineStyleNames()
{
    static const DiagramNameTable<QwtPlotMarker::LineStyle> table{
        {QwtPlotMarker::NoLine, QStringLiteral("NoLine")},
        {QwtPlotMarker::HLine, QStringLiteral("HLine")},
        {QwtPlotMarker::VLine, QStringLiteral("VLine")},
        {QwtPlotMarker::Cross, QStringLiteral("Cross")}};
    return table;
}

// UserRubberBand has no row; it is the result for a text that neither the table nor an extension
// resolves.
const DiagramNameTable<QwtPicker::RubberBand> &RubberBandNames()
{
    static const DiagramNameTable<QwtPicker::RubberBand> table{
        {QwtPicker::NoRubberBand, QStringLiteral("no_rubber_band")},
        {QwtPicker::HLineRubberBand, QStringLiteral("h_line_rubber_band")},
        {QwtPicker::VLineRubberBand, QStringLiteral("v_line_rubber_band")},
        {QwtPicker::CrossRubberBand, QStringLiteral("cross_rubber_band")},
        {QwtPicker::RectRubberBand, QStringLiteral("rect_rubber_band")},
        {QwtPicker::EllipseRubberBand, QStringLiteral("ellipse_rubber_band")},
        {QwtPicker::PolygonRubberBand, QStringLiteral("polygon_rubber_band")}};
    return table;
}

// QwtSymbol::UserStyle has no row, so a symbol with a custom style is written as "no_symbol".
const DiagramNameTable<QwtSymbol::Style> &SymbolStyleNames()
{
    static const DiagramNameTable<QwtSymbol::Style> table{
        {QwtSymbol::NoSymbol, QStringLiteral("no_symbol")},
        {QwtSymbol::Ellipse, QStringLiteral("ellipse")},
        {QwtSymbol::Rect, QStringLiteral("rect")},
        {QwtSymbol::Diamond, QStringLiteral("diamond")},
        {QwtSymbol::Triangle, QStringLiteral("triangle")},
        {QwtSymbol::DTriangle, QStringLiteral("d_triangle")},
        {QwtSymbol::UTriangle, QStringLiteral("u_triangle")},
        {QwtSymbol::LTriangle, QStringLiteral("l_triangle")},
        {QwtSymbol::RTriangle, QStringLiteral("r_triangle")},
        {QwtSymbol::Cross, QStringLiteral("cross")},
        {QwtSymbol::XCross, QStringLiteral("x_cross")},
        {QwtSymbol::HLine, QStringLiteral("h_line")},
        {QwtSymbol::VLine, QStringLiteral("v_line")},
        {QwtSymbol::Star1, QStringLiteral("star_1")},
        {QwtSymbol::Star2, QStringLiteral("star_2")},
        {QwtSymbol::Hexagon, QStringLiteral("hexagon")},
        {QwtSymbol::Path, QStringLiteral("path")},
        {QwtSymbol::Pixmap, QStringLiteral("pixmap")},
        {QwtSymbol::Graphic, QStringLiteral("graphic")},
        {QwtSymbol::SvgDocument, QStringLiteral("svg_document")}};
    return table;
}

// A static returned by reference, so the conversions can pass it as their fallback without
// building a string per call.
const QString &UnknownDiagramName()
{
    static const QString name = QStringLiteral("unknown");
    return name;
}

} // namespace

// A text without a row gives AxisDomainUnknown with ok false. The conversions that follow use the
// same pattern with their own table and fallback, unless noted.
AxisDomain ConvertStringToAxisDomain(const QString &text, bool *ok)
{
    return DiagramTextToValue(AxisDomainNames(), text, AxisDomainUnknown, ok);
}

// AxisScalingAdjustmentUnknown can come from the text "unknown" or from a failed lookup; ok is
// true in the first case and false in the second.
AxisScalingAdjustmentProvider ConvertStringToAxisScalingAdjustmentProvider(const QString &text,
                                                                           bool *ok)
{
    return DiagramTextToValue(AxisScalingAdjustmentProviderNames(), text,
                              AxisScalingAdjustmentUnknown, ok);
}

AxisScalingType ConvertStringToAxisScaling(const QString &text, bool *ok)
{
    return DiagramTextToValue(AxisScalingNames(), text, AxisScalingUnknown, ok);
}

GridIdentification ConvertStringToGridIdentification(const QString &text, bool *ok)
{
    return DiagramTextToValue(GridIdentificationNames(), text, GridUnknown, ok);
}

// The fallback is a working filter type, not an unknown value: "median" gives MinMaxFilter with ok
// false.
PixelFilterType ConvertStringToPixelFilterType(const QString &text, bool *ok)
{
    return DiagramTextToValue(PixelFilterTypeNames(), text, MinMaxFilter, ok);
}

RangeBandOrientation ConvertStringToRangeBandOrientation(const QString &text, bool *ok)
{
    return DiagramTextToValue(RangeBandOrientationNames(), text, NoRangeBandOrientation, ok);
}

RangeBandRulerMode ConvertStringToRangeBandRulerMode(const QString &text, bool *ok)
{
    return DiagramTextToValue(RangeBandRulerModeNames(), text, NoRulerMode, ok);
}

QwtPlot::Axis ConvertStringToAxisIdentification(const QString &text, bool *ok)
{
    // A local flag, because the warning depends on the outcome even when the caller passes null
    // for ok.
    bool found = false;
    const auto axis = DiagramTextToValue(AxisNames(), text, QwtPlot::axisCnt, &found);
    SetDiagramNameOk(ok, found);
    // An empty text gives axisCnt and ok false as well, but without a log entry.
    if (!found && !text.isEmpty())
        MODULE_LOG().warning() << "ConvertStringToAxisIdentification() provided identification: "
                               << text << " is not a valid QwtPlot::Axis type";
    return axis;
}

// NoFrame is both a regular result and the fallback, so only ok separates "no_frame" from a
// misspelt name. The same goes for NoStyle, AlwaysOff, NoLine and NoSymbol in the conversions
// below.
QwtColumnSymbol::FrameStyle ConvertStringToColumnSymbolFrameStyle(const QString &text, bool *ok)
{
    return DiagramTextToValue(ColumnFrameStyleNames(), text, QwtColumnSymbol::NoFrame, ok);
}

QwtColumnSymbol::Style ConvertStringToColumnSymbolStyle(const QString &text, bool *ok)
{
    return DiagramTextToValue(ColumnStyleNames(), text, QwtColumnSymbol::NoStyle, ok);
}

QwtPicker::DisplayMode ConvertStringToDisplayMode(const QString &text, bool *ok)
{
    return DiagramTextToValue(DisplayModeNames(), text, QwtPicker::AlwaysOff, ok);
}

// KeyPatternCount follows the last key code, so test ok before using the result as an index.
QwtEventPattern::KeyPatternCode ConvertStringToKeyPatternCode(const QString &text, bool *ok)
{
    return DiagramTextToValue(KeyPatternCodeNames(), text, QwtEventPattern::KeyPatternCount, ok);
}

// "mouse_select_7", for example, gives MousePatternCount with ok false.
QwtEventPattern::MousePatternCode ConvertStringToMousePatternCode(const QString &text, bool *ok)
{
    return DiagramTextToValue(MousePatternCodeNames(), text, QwtEventPattern::MousePatternCount,
                              ok);
}

// LegendNoAttribute is the result for "NoAttribute" and for a failed lookup; ok tells them apart,
// and a failed non-empty text is also logged. The whole text is compared with each row, so one
// call yields one flag and a list of names is not split.
QwtPlotCurve::LegendAttribute ConvertStringToLegendAttribute(const QString &text, bool *ok)
{
    bool found = false;
    const auto attribute =
        DiagramTextToValue(LegendAttributeNames(), text, QwtPlotCurve::LegendNoAttribute, &found);
    SetDiagramNameOk(ok, found);
    if (!found && !text.isEmpty())
        MODULE_LOG().warning() << "ConvertStringToLegendAttribute() provided identification: "
                               << text << " is not a valid QwtPlotCurve::LegendAttribute type";
    return attribute;
}

QwtPlotMarker::LineStyle ConvertStringToPlotMarkerLineStyle(const QString &text, bool *ok)
{
    return DiagramTextToValue(MarkerLineStyleNames(), text, QwtPlotMarker::NoLine, ok);
}

QwtSymbol::Style ConvertStringToSymbolStyle(const QString &text, bool *ok)
{
    return DiagramTextToValue(SymbolStyleNames(), text, QwtSymbol::NoSymbol, ok);
}

// The fallback value has no row either, so ConvertLegendDataModeToString turns it into "unknown"
// with ok false.
QwtLegendData::Mode ConvertStringToLegendDataMode(const QString &text, bool *ok)
{
    // Qwt has no value past Checkable; 3 stands for none.
    return DiagramTextToValue(LegendDataModeNames(), text, static_cast<QwtLegendData::Mode>(3), ok);
}

LegendPosition ConvertStringToLegendPosition(const QString &text, bool *ok)
{
    return DiagramTextToValue(LegendPositionNames(), text, LegendUnknown, ok);
}

// Any text that names none of the special plot types, curve style names included, counts as
// CurvePlotType. That is a regular answer, so ok is set to true in either case and the lookup gets
// nullptr instead.
CustomQwtPlotType ConvertStringToCustomPlotType(const QString &text, bool *ok)
{
    const auto type = DiagramTextToValue(CustomPlotTypeNames(), text, CurvePlotType, nullptr);
    SetDiagramNameOk(ok, true);
    return type;
}

// Searches in a fixed order: special plot types, Qwt's curve styles, then the extension. "raster"
// gives NoCurve, "Steps" gives Steps, and a text found in neither table goes to the extension or,
// without one, gives Lines.
QwtPlotCurve::CurveStyle ConvertStringToCurveStyle(const QString &text,
                                                   const StringToIntExtension &extension, bool *ok)
{
    SetDiagramNameOk(ok, false);
    // This call sets ok to true; afterwards only the extension, which receives the pointer, can
    // change it.
    if (ConvertStringToCustomPlotType(text, ok) != CurvePlotType)
        return QwtPlotCurve::NoCurve;
    QwtPlotCurve::CurveStyle style = QwtPlotCurve::Lines;
    if (FindDiagramValueByName(CurveStyleNames(), text, &style))
        return style;
    if (extension)
        return static_cast<QwtPlotCurve::CurveStyle>(extension(text, ok));
    return QwtPlotCurve::Lines;
}

// The table is searched before the extension, so an extension can add names but not redefine the
// built-in ones. Its integer becomes the enum value unchanged. Without an extension, a text
// outside the table gives UserRubberBand with ok false.
QwtPicker::RubberBand ConvertStringToRubberBand(const QString &text, bool *ok,
                                                const StringToIntExtension &extension)
{
    SetDiagramNameOk(ok, false);
    QwtPicker::RubberBand band = QwtPicker::UserRubberBand;
    if (FindDiagramValueByName(RubberBandNames(), text, &band)) {
        SetDiagramNameOk(ok, true);
        return band;
    }
    if (extension)
        return static_cast<QwtPicker::RubberBand>(extension(text, ok));
    return QwtPicker::UserRubberBand;
}

QString ConvertAxisDomainToString(const AxisDomain &value, bool *ok)
{
    return DiagramValueToText(AxisDomainNames(), value, UnknownDiagramName(), ok);
}

// ok ends true for every value, because AxisScalingAdjustmentUnknown has a row to fall back on: a
// value outside the table reads "unknown". ConvertAxisScalingToString behaves alike.
QString ConvertAxisScalingAdjustmentProviderToString(const AxisScalingAdjustmentProvider &value,
                                                     bool *ok)
{
    return DiagramValueToTextOrFallbackRow(AxisScalingAdjustmentProviderNames(), value,
                                           AxisScalingAdjustmentUnknown, ok);
}

QString ConvertAxisScalingToString(const AxisScalingType &value, bool *ok)
{
    return DiagramValueToTextOrFallbackRow(AxisScalingNames(), value, AxisScalingUnknown, ok);
}

// Unlike the two axis scaling conversions above, a value without a row gives "unknown" with ok
// false here, as it does for the pixel filter types.
QString ConvertGridIdentificationToString(const GridIdentification &value, bool *ok)
{
    return DiagramValueToText(GridIdentificationNames(), value, UnknownDiagramName(), ok);
}

QString ConvertPixelFilterTypeToString(const PixelFilterType &value, bool *ok)
{
    return DiagramValueToText(PixelFilterTypeNames(), value, UnknownDiagramName(), ok);
}

// The value survives a round trip although ok is false both ways: NoRangeBandOrientation is
// written as "no_orientation", and reading that text fails and falls back to
// NoRangeBandOrientation.
QString ConvertRangeBandOrientationToString(const RangeBandOrientation &value, bool *ok)
{
    return DiagramValueToText(RangeBandOrientationNames(), value, QStringLiteral("no_orientation"),
                              ok);
}

// "no_ruler_mode" makes the same round trip through the fallback NoRulerMode.
QString ConvertRangeBandRulerModeToString(const RangeBandRulerMode &value, bool *ok)
{
    return DiagramValueToText(RangeBandRulerModeNames(), value, QStringLiteral("no_ruler_mode"),
                              ok);
}

// axisCnt, the result of a failed conversion from text, has no row. Its value is 4, so it gives
// "Unknown type: 4", a warning and ok false.
QString ConvertAxisIdentificationToString(const QwtPlot::Axis &value, bool *ok)
{
    QString name;
    const bool found = FindDiagramNameByValue(AxisNames(), value, &name);
    SetDiagramNameOk(ok, found);
    if (found)
        return name;
    MODULE_LOG().warning() << "ConvertAxisIdentificationToString() provided identification: "
                           << static_cast<int>(value) << " is not a valid QwtPlot::Axis type";
    // Carries the number for display only; ConvertStringToAxisIdentification finds no row for such
    // a text and returns axisCnt.
    return QStringLiteral("Unknown type: %1").arg(static_cast<int>(value));
}

// A value without a row is written as "no_frame" with ok true, so ok cannot be used here to detect
// it.
QString ConvertColumnSymbolFrameStyleToString(const QwtColumnSymbol::FrameStyle &value, bool *ok)
{
    return DiagramValueToTextOrFallbackRow(ColumnFrameStyleNames(), value, QwtColumnSymbol::NoFrame,
                                           ok);
}

QString ConvertColumnSymbolStyleToString(const QwtColumnSymbol::Style &value, bool *ok)
{
    return DiagramValueToTextOrFallbackRow(ColumnStyleNames(), value, QwtColumnSymbol::NoStyle, ok);
}

QString ConvertDisplayModeToString(const QwtPicker::DisplayMode &value, bool *ok)
{
    return DiagramValueToTextOrFallbackRow(DisplayModeNames(), value, QwtPicker::AlwaysOff, ok);
}

// KeyPatternCount gives "unknown" with ok false, and reading "unknown" back gives KeyPatternCount
// again. The mouse patterns work the same way with MousePatternCount.
QString ConvertKeyPatternCodeToString(const QwtEventPattern::KeyPatternCode &value, bool *ok)
{
    return DiagramValueToText(KeyPatternCodeNames(), value, UnknownDiagramName(), ok);
}

QString ConvertMousePatternCodeToString(const QwtEventPattern::MousePatternCode &value, bool *ok)
{
    return DiagramValueToText(MousePatternCodeNames(), value, UnknownDiagramName(), ok);
}

// Accepts one flag at a time. A combination such as value 3 is logged and gives "Unknown type: 3"
// with ok false.
QString ConvertLegendAttributeToString(const QwtPlotCurve::LegendAttribute &value, bool *ok)
{
    QString name;
    const bool found = FindDiagramNameByValue(LegendAttributeNames(), value, &name);
    SetDiagramNameOk(ok, found);
    if (found)
        return name;
    MODULE_LOG().warning() << "ConvertLegendAttributeToString() provided identification: "
                           << static_cast<int>(value)
                           << " is not a valid QwtPlotCurve::LegendAttribute type";
    return QStringLiteral("Unknown type: %1").arg(static_cast<int>(value));
}

QString ConvertLegendDataModeToString(const QwtLegendData::Mode &value, bool *ok)
{
    return DiagramValueToText(LegendDataModeNames(), value, UnknownDiagramName(), ok);
}

// The text "unknown" has two sources: LegendUnknown, whose row makes ok true, and a value without
// a row, for which ok is false.
QString ConvertLegendPositionToString(const LegendPosition &value, bool *ok)
{
    return DiagramValueToText(LegendPositionNames(), value, UnknownDiagramName(), ok);
}

QString ConvertPlotMarkerLineStyleToString(const QwtPlotMarker::LineStyle &value, bool *ok)
{
    return DiagramValueToTextOrFallbackRow(MarkerLineStyleNames(), value, QwtPlotMarker::NoLine,
                                           ok);
}

// ConvertQwtSymbolToJson relies on this for the style entry. A style without a row becomes
// "no_symbol" with ok true, so the JSON always holds a name that can be read back.
QString ConvertSymbolStyleToString(const QwtSymbol::Style &value, bool *ok)
{
    return DiagramValueToTextOrFallbackRow(SymbolStyleNames(), value, QwtSymbol::NoSymbol, ok);
}

// Takes an int so that styles beyond Qwt's own enumerators can be passed. Names from the table
// come first, then the extension, and what remains is written as digits with ok false: 42 gives
// "42".
QString ConvertCurveStyleToString(const int &value, const IntToStringExtension &extension, bool *ok)
{
    SetDiagramNameOk(ok, false);
    QString name;
    if (FindDiagramNameByValue(CurveStyleNames(), static_cast<QwtPlotCurve::CurveStyle>(value),
                               &name)) {
        SetDiagramNameOk(ok, true);
        return name;
    }
    // The extension is asked from 101 on; 100 itself comes out as "100". It receives ok, which is
    // still false at this point.
    if (value > 100 && extension)
        return extension(value, ok);
    return QStringLiteral("%1").arg(value);
}

// Same order as ConvertCurveStyleToString, but the last resort is "unknown" rather than the
// digits.
QString ConvertRubberBandToString(const int &value, bool *ok, const IntToStringExtension &extension)
{
    SetDiagramNameOk(ok, false);
    QString name;
    if (FindDiagramNameByValue(RubberBandNames(), static_cast<QwtPicker::RubberBand>(value),
                               &name)) {
        SetDiagramNameOk(ok, true);
        return name;
    }
    if (value > 100 && extension)
        return extension(value, ok);
    return UnknownDiagramName();
}

// The names are translated once, at the first call, and kept, so translators have to be installed
// before it. AxisScalingUnknown has no entry.
QMap<AxisScalingType, QString> GetAxisScalingDisplayNames()
{
    static const QMap<AxisScalingType, QString> names{
        {AxisScalingLinear, QObject::tr("Linear scaling")},
        {AxisScalingLogarithmic, QObject::tr("Logarithmic scaling")},
        {AxisScalingLogarithmicPositive, QObject::tr("Logarithmic scaling positive")}};
    return names;
}

// Returns a new symbol owned by the caller. An empty object gives null with ok true, matching what
// ConvertQwtSymbolToJson writes for a null symbol. When a part fails to convert, ok turns false
// but the symbol is still returned with the other parts applied, so the caller has to take care of
// it in that case too.
QwtSymbol *ConvertJsonToQwtSymbol(const QJsonObject &json, bool *ok)
{
    // Starts true and is only cleared from here on, so one failed part is remembered; converted
    // holds the outcome of the current part alone.
    SetDiagramNameOk(ok, true);
    if (json.isEmpty())
        return nullptr;
    auto *symbol = new QwtSymbol(QwtSymbol::NoSymbol);
    bool converted = false;
    // The style is required: a missing key reads as an empty text, which matches no row, so ok
    // turns false and the symbol stays NoSymbol. Brush, pen and size may be absent without
    // affecting ok.
    const auto style =
        ConvertStringToSymbolStyle(json.value(QStringLiteral("style")).toString(), &converted);
    if (converted)
        symbol->setStyle(style);
    else
        SetDiagramNameOk(ok, false);
    if (json.contains(QStringLiteral("brush"))) {
        const QBrush brush = Shared::Conversion::ConvertJsonToQBrush(
            json.value(QStringLiteral("brush")).toObject(), &converted);
        if (converted)
            symbol->setBrush(brush);
        else
            SetDiagramNameOk(ok, false);
    }
    if (json.contains(QStringLiteral("pen"))) {
        const QPen pen = Shared::Conversion::ConvertJsonToQPen(
            json.value(QStringLiteral("pen")).toObject(), &converted);
        if (converted)
            symbol->setPen(pen);
        else
            SetDiagramNameOk(ok, false);
    }
    if (json.contains(QStringLiteral("size"))) {
        // Read as a floating-point size and rounded to whole pixels by toSize, since QwtSymbol
        // takes a QSize: 7.6 x 7.4 becomes 8 x 7.
        const QSizeF size = Shared::Conversion::ConvertJsonToQSize(
            json.value(QStringLiteral("size")).toObject(), &converted);
        if (converted)
            symbol->setSize(size.toSize());
        else
            SetDiagramNameOk(ok, false);
    }
    return symbol;
}

// Writes the four parts that ConvertJsonToQwtSymbol reads. The content of a path, pixmap or
// graphic symbol is not among them, so such a symbol comes back with its style but without its
// picture.
QJsonObject ConvertQwtSymbolToJson(const QwtSymbol *symbol)
{
    if (!symbol)
        return {};
    QJsonObject json;
    json.insert(QStringLiteral("style"), ConvertSymbolStyleToString(symbol->style()));
    json.insert(QStringLiteral("brush"), Shared::Conversion::ConvertQBrushToJson(symbol->brush()));
    json.insert(QStringLiteral("pen"),
                Shared::Conversion::ConvertQPenToJson(symbol->pen(), QLocale::system()));
    json.insert(QStringLiteral("size"),
                Shared::Conversion::ConvertQSizeToJson(QSizeF(symbol->size()), QLocale::system()));
    return json;
}

// Copies the rows in table order: left, right, bottom, top.
QList<QPair<QwtPlot::Axis, QString>> GetAvailableAxisIdentifications()
{
    return AxisNames().toList();
}

bool IsHorizontalAxis(const QwtPlot::Axis &axis)
{
    return axis == QwtPlot::xBottom || axis == QwtPlot::xTop;
}

// Defined as the complement of IsHorizontalAxis, so axisCnt counts as vertical too. After a
// conversion from text, look at ok first.
bool IsVerticalAxis(const QwtPlot::Axis &axis)
{
    return !IsHorizontalAxis(axis);
}

// Moves each end outwards by a fraction of its own absolute value, not of the width: with a
// maximum margin of 0.1 and a minimum margin of 0.05, [-10, 20] becomes [-10.5, 22]. An end at 0
// stays where it is, so [0, 50] becomes [0, 55]. The margin of the maximum comes first in the
// argument list.
QwtInterval ResizeAxisInterval(const QwtInterval &interval, const double &maximumMargin,
                               const double &minimumMargin)
{
    // Sorted first, so that an interval given backwards, such as 20 to -10, is also widened and
    // not narrowed.
    const QwtInterval normalized = interval.normalized();
    const double minimum = normalized.minValue();
    const double maximum = normalized.maxValue();
    // -0.0 over +0.0, or not-a-number: nothing to widen.
    if (std::signbit(maximum) && !std::signbit(minimum))
        return normalized;
    // fabs keeps the margins pointing outwards for negative ends; without it, -10 with a margin of
    // 0.05 would move to -9.5 and cut into the data.
    return QwtInterval(minimum - minimumMargin * std::fabs(minimum),
                       maximum + maximumMargin * std::fabs(maximum));
}

// Picks the axis interval for new data: the widened data interval, or current unchanged when that
// one has practically no width or an end that is not a number. A single value of 5 with margins of
// 0.1 gives [4.5, 5.5], while a single value of 0 cannot be widened and keeps current.
QwtInterval RecalculateAxisInterval(const QwtInterval &current, const QwtInterval &data,
                                    const double &maximumMargin, const double &minimumMargin)
{
    const QwtInterval resized = ResizeAxisInterval(data, maximumMargin, minimumMargin);
    // The bound is absolute and does not scale with the values: data from 0 to 1e-13 counts as
    // having no width.
    if (resized.isValid() && std::fabs(resized.width()) > 1e-12)
        return resized;
    return current;
}

// Uses one margin for both ends, still applied to each end's own value: 0.05 turns [100, 200] into
// [95, 210].
QwtInterval RecalculateAxisInterval(const QwtInterval &current, const QwtInterval &data,
                                    const double &margin)
{
    return RecalculateAxisInterval(current, data, margin, margin);
}

} // namespace Shared::Diagrams
