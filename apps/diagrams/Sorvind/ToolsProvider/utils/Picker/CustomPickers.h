#pragma once

#include <Shared/Diagrams/Interfaces/CustomPickerClassInterface.h>
#include <Shared/Diagrams/Specification/PickerSpecification.h>

#include <Utilities/Conversion/NamedConverter.h>

#include <QPointer>

#include <qwt_plot_picker.h>
#include <qwt_plot_zoomer.h>

#include <functional>
#include <memory>

namespace ToolsProvider::utils {

using PickerSpecificationConstPtr =
    std::shared_ptr<const Shared::Diagrams::Specification::PickerSpecification>;
using AxisConverterPtr = std::shared_ptr<Utilities::Conversion::NamedConverter>;

// The axis converters of a tracker text; the default unit prints the axis scale label.
struct TrackerConverters
{
    AxisConverterPtr x;
    AxisConverterPtr y;
};

// A position tracker in the units of the picker's axes; it never selects.
class CustomPlotPicker : public QwtPlotPicker
{
public:
    CustomPlotPicker(QWidget *canvas, PickerSpecificationConstPtr specification);
    ~CustomPlotPicker() override;

    void applyPickerSpecification(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);

protected:
    QwtText trackerTextF(const QPointF &pos) const override;

private:
    PickerSpecificationConstPtr m_specification;
    TrackerConverters m_converters;
};

// A rubber-band zoomer with Qwt's zoom stack.
class CustomPlotZoomer : public QwtPlotZoomer
{
public:
    CustomPlotZoomer(QWidget *canvas, PickerSpecificationConstPtr specification);
    ~CustomPlotZoomer() override;

    void applyPickerSpecification(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    QSizeF minZoomSize() const override;

protected:
    QwtText trackerTextF(const QPointF &pos) const override;

private:
    PickerSpecificationConstPtr m_specification;
    TrackerConverters m_converters;
};

// Measures along a dragged horizontal line in the scales of its measurement axes; a finished
// drag is selected start first, end last.
class DistancePicker : public QwtPlotPicker
{
public:
    DistancePicker(QWidget *canvas, PickerSpecificationConstPtr specification);
    ~DistancePicker() override;

    void configure();
    QList<int> measurementAxes() const;

protected:
    QPolygon adjustedPoints(const QPolygon &points) const override;
    QwtText trackerTextF(const QPointF &pos) const override;

private:
    PickerSpecificationConstPtr m_specification;
    QList<int> m_measurementAxes;
};

// What the custom picker classes share: the class name, the picker specification and the Qwt
// picker built on the canvas, which goes with the custom picker.
class CustomPickerBase : public Shared::Diagrams::Interfaces::CustomPickerClassInterface
{
public:
    explicit CustomPickerBase(const QString &identification);
    ~CustomPickerBase() override;

    QString getIdentification() const override;
    QIcon getIcon() override;
    bool isInitialized() override;
    void setEnabled(const bool &enabled) override;
    QString getTitleByLanguage(const QString &language) override;

    QPointer<QwtPicker> picker() const;

protected:
    // Keeps the specification if it is a picker specification; false without context or plot,
    // or for another kind.
    bool bindSpecification(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
        const Shared::Diagrams::Interfaces::ToolSpecificationInterfaceConstPtr &specification,
        QwtPlot *plot);
    const PickerSpecificationConstPtr &specification() const;
    void setPicker(QwtPicker *picker);

private:
    QString m_identification;
    PickerSpecificationConstPtr m_specification;
    QPointer<QwtPicker> m_picker;
};

// The custom picker classes "picker" (position tracker) and "distance" (distance measurement
// with an edit widget per request).
class TrackerPicker : public CustomPickerBase
{
public:
    explicit TrackerPicker(const QString &identification);
    ~TrackerPicker() override;

    bool queryPicker(const int &request, const QVariant &value) override;
    void prepareReplot() override;
    bool initializePicker(
        const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
        const Shared::Diagrams::Interfaces::ToolSpecificationInterfaceConstPtr &specification,
        QwtPlot *plot) override;
    bool hasEditWidgets() override;
    QList<QPointer<QWidget>> createEditWidgets(QWidget *parent) override;

private:
    std::function<QWidget *()> m_editWidgetFactory;
};

// The custom picker class "zoomer"; a zoomed axis vetoes automatic rescaling.
class ZoomPicker : public CustomPickerBase
{
public:
    explicit ZoomPicker(const QString &identification);
    ~ZoomPicker() override;

    // Change 0 (automatic rescaling) only while not zoomed, change 1 only while zoomed, on the
    // zoomer's axes; everything else is allowed.
    bool queryPicker(const int &request, const QVariant &value) override;
    // At the zoom base the current scales become the base.
    void prepareReplot() override;
    bool initializePicker(
        const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
        const Shared::Diagrams::Interfaces::ToolSpecificationInterfaceConstPtr &specification,
        QwtPlot *plot) override;
    bool hasEditWidgets() override;
    QList<QPointer<QWidget>> createEditWidgets(QWidget *parent) override;

    bool isZoomed() const;
    QwtPlotZoomer *zoomer() const;
};

} // namespace ToolsProvider::utils
