// A tiny application module for the loader tests. CONTEXT_MODULE_VARIANT picks the applications
// it reports; each is (reported identification, kind, identification of the object it creates,
// empty: none).
#include <Shared/GuiContexts/ReaderInterface.h>

#include <Utilities/ApplicationPlugins/ApplicationPluginInterface.h>
#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

#include <QStringList>

#include <tuple>

namespace {

using ModuleApplication = std::tuple<QString, int, QString>;

QList<ModuleApplication> ContextModuleApplications()
{
#if CONTEXT_MODULE_VARIANT == 1
    return {
        {"Alpha", 1, "Alpha"}, {"Service", 2, "Service"}, {"Alpha", 1, "Alpha"}, {"Odd", 9, "Odd"}};
#elif CONTEXT_MODULE_VARIANT == 2
    return {{"Nothing", 1, ""}, {"Impostor", 1, "Someone"}};
#else
    return {{"Alpha", 3, "Alpha"}, {"Back", 3, "Back"}, {"Failing", 1, "Failing"}};
#endif
}

class ContextModuleApplication : public Utilities::ApplicationPlugins::ApplicationPluginInterface
{
public:
    ContextModuleApplication(const QString &identification, int kind)
        : m_identification(identification), m_kind(kind)
    {}

    Utilities::ApplicationType getApplicationType() override
    {
        return Utilities::ApplicationType(m_kind);
    }
    QPointer<Utilities::ApplicationWidgets::ApplicationWidget>
    getWidgetByType(const Utilities::ApplicationWidgetType &) override
    {
        return nullptr;
    }
    Shared::VersionInformation::VersionInformation getVersionInformation() override
    {
        return Shared::VersionInformation::VersionInformation();
    }
    QIcon getApplicationIcon() override { return QIcon(); }
    QString getApplicationName() override { return m_identification; }
    QString getApplicationIdentification() override { return m_identification; }
    signed char getApplicationOrder() const override { return 0; }

private:
    QString m_identification;
    int m_kind;
};

QString ContextOf(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context)
{
    return context ? context->getGuiContextByType(Shared::GuiContexts::Type(0)).join('.')
                   : QStringLiteral("<none>");
}

} // namespace

// Every call of the exports below, as "export:identification:context".
extern "C" Q_DECL_EXPORT QStringList *contextModuleCalls()
{
    static QStringList calls;
    return &calls;
}

extern "C" Q_DECL_EXPORT int loadApplicationIdentifier(
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
    QStringList *identifications)
{
    *contextModuleCalls() << "identifier::" + ContextOf(context);
    for (const auto &application : ContextModuleApplications())
        identifications->append(std::get<0>(application));
    return 1;
}

extern "C" Q_DECL_EXPORT int loadApplicationByIdentification(
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
    const QString &identification,
    std::shared_ptr<Utilities::ApplicationPlugins::ApplicationPluginInterface> *application)
{
    *contextModuleCalls() << "load:" + identification + ":" + ContextOf(context);
    for (const auto &[reported, kind, created] : ContextModuleApplications()) {
        if (reported == identification && !created.isEmpty()) {
            *application = std::make_shared<ContextModuleApplication>(created, kind);
            return 1;
        }
    }
    return 0;
}

extern "C" Q_DECL_EXPORT int unloadApplicationByIdentification(
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
    const QString &identification)
{
    *contextModuleCalls() << "unload:" + identification + ":" + ContextOf(context);
    return 1;
}
