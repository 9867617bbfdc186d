#pragma once

#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <memory>

namespace Utilities {
class NotificationWrapper;
} // namespace Utilities

namespace LayoutElements::Configuration {

namespace Ui {
class DacMeasurementConfiguration;
}

// The settings page of the DAC measurement: simple or advanced measurement mode, the voltage-axis
// autorange of the live shot diagram, and the attenuation switching and warning levels and the
// time between shots of the simple mode's automatic cycle. Every setting is an attribute below
// <module>/dac/measurement, written on change and shown from the attribute.
class DacMeasurementConfiguration : public Shared::Layout::LayoutElementWidget,
                                    public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    DacMeasurementConfiguration(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                const Shared::Layout::Orientation &orientation);
    ~DacMeasurementConfiguration() override;

    // The path elements, below the modules context, of the voltage-axis autorange of the live
    // shot diagram.
    static QStringList AutorangeElements();

protected Q_SLOTS:
    void initializeUi() override;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void on_pbResetToDefaults_clicked();

private:
    void setSimpleMode(const bool &simple);
    // The stored flag; false when it is missing.
    bool readSimpleMode() const;
    void showSimpleMode(const bool &simple);

    std::unique_ptr<Ui::DacMeasurementConfiguration> ui;
    QString simpleModePath;
    std::shared_ptr<Utilities::NotificationWrapper> simpleModeWrapper;
};

} // namespace LayoutElements::Configuration
