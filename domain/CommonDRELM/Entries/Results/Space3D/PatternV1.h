/*
 * Declares the entry for a pattern snapshot as a thin typed layer over DataEntry. Each accessor
 * goes through a key that fixes both the property name and its type, and the class has no fields
 * of its own, so its whole state is in the base.
 */
#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space3D/PatternPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QImage>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Results::Space3D {

// A snapshot of the phase-resolved PD pattern: the pattern and its overflow row as images, the
// vertical scale and whether both polarities are shown.
class TRASTOR_EXPORT PatternV1 : public DataEntry
{
public:
    PatternV1();

    // Static, so that the type can be identified without an entry; the constructor passes Guid()
    // to the base.
    static QString Category();
    static QString Version();
    static QString Guid();

    // Returning by value is cheap, since QImage shares its pixels until one of the copies is
    // changed.
    QImage image() const { return value(PatternPropertyNames::Image); }
    void setImage(const QImage &value) { setValue(PatternPropertyNames::Image, value); }
    QImage overflow() const { return value(PatternPropertyNames::Overflow); }
    void setOverflow(const QImage &value) { setValue(PatternPropertyNames::Overflow, value); }
    double maxScaleY() const { return value(PatternPropertyNames::MaxScaleY); }
    void setMaxScaleY(double value);
    bool bipolar() const { return value(PatternPropertyNames::Bipolar); }
    void setBipolar(bool value);
    // The class offers no setter for this property.
    uint axisScaling() const { return value(PatternPropertyNames::AxisScaling); }
};

using PatternV1Ptr = std::shared_ptr<PatternV1>;
using PatternV1ConstPtr = std::shared_ptr<const PatternV1>;

} // namespace CommonDRELM::Entries::Results::Space3D

// Lets the entry and its shared pointers travel in a QVariant; the macro has to stand outside the
// namespaces, with full names.
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space3D::PatternV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space3D::PatternV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space3D::PatternV1ConstPtr)
