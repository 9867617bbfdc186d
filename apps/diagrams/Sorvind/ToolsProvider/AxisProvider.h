#pragma once

#include <Shared/Diagrams/Specification/AutomaticToleranceRangeOption.h>
#include <Shared/Diagrams/Specification/AxisSpecification.h>

#include <Utilities/Conversion/ConverterInterface.h>
#include <Utilities/GuiContextVisitor.h>

#include <QCursor>
#include <QElapsedTimer>
#include <QObject>
#include <QPair>
#include <QTimer>

#include <qwt_interval.h>
#include <qwt_plot.h>

#include <memory>

namespace Utilities {
class BindingAttributeWrapper;
class BindingNotificationWrapper;
} // namespace Utilities

namespace Widgets {
class DiagramWidget;
}

namespace utils {

// The axis options that the axis provider and the axis editors read.
using AxisSpecificationConstPtr = Shared::Diagrams::Specification::AxisSpecificationConstPtr;
using ConverterPtr = std::shared_ptr<Utilities::Conversion::ConverterInterface>;

// "fixed_minimum", else the upper value of "minimum_range", else the fallback's lower bound; the
// upper bound likewise from "fixed_maximum" and "maximum_range".
QPair<double, double> GetAxisDefaultInterval(const ConverterPtr &converter,
                                             const AxisSpecificationConstPtr &axis,
                                             const QwtInterval &fallback);
// The parsed range; the whole double range without the option.
QPair<double, double> GetAxisMinimumRangeLimits(const ConverterPtr &converter,
                                                const AxisSpecificationConstPtr &axis);
QPair<double, double> GetAxisMaximumRangeLimits(const ConverterPtr &converter,
                                                const AxisSpecificationConstPtr &axis);
bool HasAxisMinimumRange(const AxisSpecificationConstPtr &axis);
bool HasAxisMaximumRange(const AxisSpecificationConstPtr &axis);
bool IsAxisAutoScalingAllowed(const AxisSpecificationConstPtr &axis);
bool IsAxisAdjustable(const AxisSpecificationConstPtr &axis);
bool IsAxisScalingFixed(const AxisSpecificationConstPtr &axis);
bool IsAxisSymmetryEnabled(const AxisSpecificationConstPtr &axis);
bool IsAxisSymmetryReferenceMaximum(const AxisSpecificationConstPtr &axis);
bool IsAxisTitleVisible(const AxisSpecificationConstPtr &axis);
QString GetTranslatedAxisName(const QwtPlot::Axis &axis);
// The cursor over an axis's scale: the scale bitmap with its mask, hot spot (11, 19).
QCursor AxisScaleCursor();

} // namespace utils

namespace ToolsProvider {

// Drives one axis of a diagram: keeps its state in attributes below its context's modules path
// ("auto_scaling", "minimum", "maximum", "active_minimum", "active_maximum", "scaling_type",
// "symmetrical", "symmetrical_reference", "enabled"), and on every replot (and its re-evaluation
// timer) decides the interval: the configured bounds, or bounds found from the data that are
// applied only once a change has persisted. The parent must be the diagram widget. GUI thread.
class AxisProvider : public QObject, public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    AxisProvider(QObject *parent, const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                 const Shared::Diagrams::Specification::AxisSpecificationConstPtr &axis);
    ~AxisProvider() override;

    int getAxisIdentification() const;
    QwtInterval getAxisInterval() const;
    // False when a tool vetoes or the axis has no series.
    bool updateAxis();
    // As updateAxis, but an automatic interval is applied at once instead of after its change
    // has persisted: for a plot painted once (printing). The caller updates the plot's axes.
    bool fitAxis();
    // Takes fewer major ticks than the division allows while their labels, printed side by side
    // with half a label between them, would not fit the length of the axis in print (in the
    // plot's own pixels, in which a print lays the plot out before it scales it to the page).
    // Reads the axis as the last fit left it; the caller updates the plot's axes after.
    void fitLabelsToPrint(double length);
    // The division's own number of major ticks again after a print.
    void restoreLabelDensity();
    bool updateAxisTitle();

Q_SIGNALS:
    void axisIntervalChanged(QwtInterval interval);

private Q_SLOTS:
    void onBindNotificationsChanged(QVariant boundValue);
    void onTitlePrefixAndUnitChanged(QString unit);

private:
    struct AutoScaleState
    {
        Shared::Diagrams::Specification::AutomaticToleranceRangeOption toleranceRanges;
        qint64 increaseTimeout = 250;
        qint64 decreaseTimeout = 250;
        QElapsedTimer directionClock;
        QTimer reevaluationTimer;
        int direction = 0;
        qint64 currentTimeout = 0;

        void setDirection(int newDirection);
    };

    QwtPlot *plot() const;
    bool evaluateAxis(bool immediately);
    // The stages of evaluateAxis: the interval of the data or of the configuration (apply set
    // when the axis takes it now), kept within the axis' ranges, then taken by the plot.
    QwtInterval autoScaledInterval(Widgets::DiagramWidget &diagram, const QwtPlot &shown,
                                   bool symmetrical, bool immediately, bool &apply);
    QwtInterval fixedInterval(bool symmetrical, bool &apply);
    QwtInterval withinRanges(QwtInterval out) const;
    void takeInterval(QwtPlot &shown, const QwtInterval &out, bool immediately);
    void attachToPlot();
    void createAttributes();
    bool installScaleEngine();
    QwtInterval configuredInterval() const;
    QwtInterval automaticInterval(QwtInterval data, const QwtInterval &current, bool symmetrical,
                                  bool withRanges) const;
    double optionDouble(const QString &id, double defaultValue) const;
    bool optionPresent(const QString &id) const;
    QVariant attributeValue(const QString &name, const QVariant &defaultValue) const;
    // An axis that scales itself to data it has not got shows no numbers: they would only be the
    // configured defaults.
    void showLabels();
    void writeAttribute(const QString &name, const QVariant &value);

    Shared::Diagrams::Specification::AxisSpecificationConstPtr m_axisSpecification;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_notificationWrapper;
    std::shared_ptr<Utilities::BindingAttributeWrapper> m_attributeWrapper;
    std::shared_ptr<Utilities::Conversion::ConverterInterface> m_converter;
    QString m_titlePrefixAndUnit;
    AutoScaleState m_autoScaleState;
    bool m_fittedToPrint = false;
    bool m_hasData = false;
    // The interval the last fit gave the axis, before the plot's axes are updated.
    QwtInterval m_printInterval;
};

} // namespace ToolsProvider
