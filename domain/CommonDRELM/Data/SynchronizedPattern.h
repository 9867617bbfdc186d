#pragma once

#include <CommonDRELM/Export.h>

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Synchronization/SharedLockable.h>

#include <Utilities/GuiContextVisitor.h>

#include <QAtomicInt>
#include <QColor>
#include <QImage>

#include <memory>

namespace Shared::ColorPalette {
class BaseColorPalette;
}
namespace Utilities {
class BindingWrapper;
}

namespace CommonDRELM::Data {

class Pattern;
class PeriodVisitorInterface;

// A pattern shared between threads whose parameters live in configuration attributes below the
// modules path of its context. Changed parameters are applied together at the next update or
// rendering; "background_color" applies at once and a write of "pattern_clear" empties the
// pattern. Setters only write the attributes. Owned through a shared pointer; every operation
// holds the object's lock.
class TRASTOR_EXPORT SynchronizedPattern
    : public Shared::Synchronization::SharedLockable<SynchronizedPattern>,
      public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<SynchronizedPattern>;

    SynchronizedPattern(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                        const quint16 &pixelDimensionX = 720, const quint16 &pixelDimensionY = 360);
    ~SynchronizedPattern() override;

    QString getId() const override;

    void updatePattern(const std::shared_ptr<const PeriodVisitorInterface> &period);
    bool getLastPatternDisplay(QImage *pattern, QImage *overflow);
    bool clearPattern();
    void addPatternDuration(const qint64 &ticks);

    // The values applied last, not pending ones.
    quint16 getPixelDimensionX() const;
    quint16 getPixelDimensionY() const;
    bool getBipolarStatus() const;
    double getPatternScaleX() const;
    double getPatternScaleY() const;
    Shared::Diagrams::AxisScalingType getAxisScaling() const;
    QColor getBackgroundColor() const;
    std::shared_ptr<Shared::ColorPalette::BaseColorPalette> getPatternPalette() const;

    // Write the attribute when the value differs from the applied one; false when equal.
    bool setPixelDimensionX(const quint16 &pixelDimensionX);
    bool setPixelDimensionY(const quint16 &pixelDimensionY);
    bool setBipolarStatus(const bool &bipolar);
    bool setPatternScaleX(const double &scale);
    bool setPatternScaleY(const double &scale);
    bool setAxisScaling(const Shared::Diagrams::AxisScalingType &scaling);
    bool setBackgroundColor(const QColor &color);
    // Replaces the palette directly; true.
    bool setPatternPalette(const std::shared_ptr<Shared::ColorPalette::BaseColorPalette> &palette);

    // The colour an attribute value stands for: a colour, a Qt::GlobalColor or its number, or a
    // colour name; invalid for anything else.
    static QColor PatternColorFromValue(const QVariant &value);

private Q_SLOTS:
    void onParametersChanged(const QVariant &boundValue);

private:
    void applyPendingParameters();
    void refreshPatternParameter();
    void refreshBackgroundColor();
    template<typename T> bool writeParameter(const QString &key, const T &value);

    std::shared_ptr<Utilities::BindingWrapper> m_bindingWrapper;
    std::shared_ptr<Pattern> m_pattern;
    // 0 applied, 1 a parameter changed, 2 being applied.
    QAtomicInt m_refreshState{0};
};

} // namespace CommonDRELM::Data
