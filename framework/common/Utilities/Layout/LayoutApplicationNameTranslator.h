#pragma once

#include <Shared/Export.h>
#include <Shared/GuiContexts/ReaderInterface.h>
#include <Shared/Layout/LayoutApplication.h>

#include <Utilities/GuiContextVisitor.h>

#include <QTranslator>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}

namespace Utilities::Layout {

// Answers a layout application's name (context: the application identification, source text
// "name") in the language of "current_language"; other texts are left to other translators.
class QUENBY_EXPORT LayoutApplicationNameTranslator : public QTranslator,
                                                      public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    // Without application every text is answered with itself.
    LayoutApplicationNameTranslator(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
        const std::shared_ptr<const Shared::Layout::LayoutApplication> &application);
    ~LayoutApplicationNameTranslator() override;

    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation = nullptr, int n = -1) const override;

private:
    std::shared_ptr<const Shared::Layout::LayoutApplication> m_application;
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_repository;
};

} // namespace Utilities::Layout
