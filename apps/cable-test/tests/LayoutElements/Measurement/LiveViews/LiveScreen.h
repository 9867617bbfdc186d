#pragma once

// The DAC screen's live views on the measurement road: the diagram module loaded on the road's
// context with the module's own specifications, and the module's layout elements made as the main
// program makes them, through the module's layout-element export.
#include "../../../Measurement/MeasurementRoad.h"

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Layout/LayoutElementsFactory.h>
#include <Shared/Layout/Orientation.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Testing/Helpers.h>
#include <Testing/Modules.h>

#include <QJsonObject>
#include <QLibrary>
#include <QWidget>

namespace LiveScreenSupport {

inline QString ContextPath(const Shared::GuiContexts::Type &type, const QStringList &elements)
{
    return Utilities::GetAppConfigRepositoryInterface()->getPathFromPathElements(
        MeasurementRoadSupport::Road().context()->getGuiContextByType(type) + elements);
}

// The diagram module on the context of the road's modules, with the module's own
// specifications; the module registers its series providers when the module publishes them.
// False when it did not load.
inline bool LoadDiagramModule(Testing::ModulePtr &module)
{
    auto &road = MeasurementRoadSupport::Road();
    if (!road.write(ContextPath(Shared::GuiContexts::Settings,
                                {QStringLiteral("diagram-specification-directories")}),
                    QStringLiteral(":/Diagrams")))
        return false;
    const auto load = Testing::ModuleLoader(QStringLiteral("Sorvind"));
    return load && load(road.context(), QStringLiteral("Sorvind"), &module);
}

// The elements of the device, as the main program makes them.
class LiveScreen
{
public:
    explicit LiveScreen(const QString &serial) : m_serial(serial)
    {
        QLibrary module(Testing::BuildPath(QStringLiteral("lib/plugins/libPellwick.so")));
        const auto registerElements =
            reinterpret_cast<Shared::Layout::RegisterLayoutElementsFunction>(
                module.resolve("registerLayoutElements"));
        m_registered = registerElements && registerElements(m_factory) > 0;
    }

    QWidget *make(const QString &id)
    {
        if (!m_registered)
            return nullptr;
        const Shared::Layout::QWidgetPtr element = m_factory->createProduct(
            id, MeasurementRoadSupport::Road().context(),
            Shared::Layout::Orientation(
                QStringLiteral("DAC"), nullptr, QString(), id,
                Shared::Layout::LayoutSpecificationElement(),
                Shared::Layout::LayoutInstanceElement(
                    QStringLiteral("element"), QString(),
                    QJsonObject{{"serial_number", m_serial}, {"device_identification", m_serial}}),
                QString()));
        return element.data();
    }

private:
    QString m_serial;
    Shared::Layout::LayoutElementsFactoryPtr m_factory =
        std::make_shared<Shared::Layout::LayoutElementsFactory>();
    bool m_registered = false;
};

} // namespace LiveScreenSupport
