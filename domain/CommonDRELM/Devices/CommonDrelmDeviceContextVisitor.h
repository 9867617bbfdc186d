#pragma once

#include <CommonDRELM/Export.h>

#include <Utilities/GuiContextVisitor.h>

namespace Shared::Layout {
struct Orientation;
}

namespace CommonDRELM::Devices {

// The configuration paths and values of one device: its device context is the modules context
// followed by <class>, "devices" and the device identification; other context types are the
// reader's. Every getter reads the repository anew.
class TRASTOR_EXPORT CommonDrelmDeviceContextVisitor : public Utilities::GuiContextVisitor
{
public:
    CommonDrelmDeviceContextVisitor(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                    const QString &classIdentification,
                                    const QString &deviceIdentification);
    // The identification is the text of the layout element's option.
    CommonDrelmDeviceContextVisitor(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                    const QString &classIdentification,
                                    const Shared::Layout::Orientation &orientation,
                                    const QString &optionName);
    // The class is the joined path of the elements.
    CommonDrelmDeviceContextVisitor(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                    const QStringList &classPathElements,
                                    const QString &deviceIdentification);
    CommonDrelmDeviceContextVisitor(const CommonDrelmDeviceContextVisitor &other) = default;
    CommonDrelmDeviceContextVisitor(CommonDrelmDeviceContextVisitor &&other) = default;
    ~CommonDrelmDeviceContextVisitor() override;

    QString getClassIdentification() const;
    QString getDeviceIdentification() const;
    // The device identification; overridden by classes whose serial number is an attribute.
    virtual QString getSerialNumber() const;

    Shared::GuiContexts::ReaderInterface::ConstPtr getDeviceContext() const;
    QString getDeviceContext(const Shared::GuiContexts::Type &type) const;
    QString getDeviceContextPath(const Shared::GuiContexts::Type &type,
                                 const QString &element) const;
    QString getDeviceContextPath(const Shared::GuiContexts::Type &type, const QString &element,
                                 const QString &secondElement) const;

    // The last element of the device's "connection" path: the connection id.
    QString getConnectionIdentification() const;
    // The "series" the connection manager stored with the device's connection.
    QString getSeriesIdentification() const;
    QString getProductClass() const;
    QString getProductName() const;
    bool isReplayDevice() const;

protected:
    // The elements of a context of the reader for the type, joined; the join of nothing
    // without context.
    QString joinedContext(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                          const Shared::GuiContexts::Type &type,
                          const QStringList &elements = QStringList()) const;

private:
    // The device's "hardware" attribute of the option (a Hardware::HardwareOption).
    QString hardwareOption(const int &option) const;

    QString m_deviceIdentification;
    QString m_classIdentification;
    Shared::GuiContexts::ReaderInterface::ConstPtr m_deviceContext;
};

} // namespace CommonDRELM::Devices
