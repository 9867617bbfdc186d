/*
 * Passes the library's own factory and the host's factory to the shared register and unregister
 * functions, after naming the library in the log.
 */
#include "LayoutElementsRegistration.h"

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/LogHandler.h>

#include <atomic>

namespace {

// Each export names the library in the log on its own first call.
void SetTrastorLogIdentificationOnce(std::atomic_bool &done)
{
    // exchange() returns the previous value, so exactly one caller per flag sets the name, even
    // when calls run in parallel.
    if (!done.exchange(true))
        Shared::Logging::LogHandler::SetLogIdentification(QStringLiteral("Trastor"));
}

} // namespace

int registerLayoutElements(const Shared::Layout::LayoutElementsFactoryPtr &factory)
{
    static std::atomic_bool identified{false};
    SetTrastorLogIdentificationOnce(identified);
    return Shared::Layout::RegisterLayoutElementsFromFactory(
        factory, &Shared::Layout::GetModuleLayoutElementsFactory());
}

int unregisterLayoutElements(const Shared::Layout::LayoutElementsFactoryPtr &factory)
{
    static std::atomic_bool identified{false};
    SetTrastorLogIdentificationOnce(identified);
    return Shared::Layout::UnregisterLayoutElementsFromFactory(
        factory, &Shared::Layout::GetModuleLayoutElementsFactory());
}
