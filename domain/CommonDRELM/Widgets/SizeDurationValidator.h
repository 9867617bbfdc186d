#pragma once

#include <Shared/GuiContexts/ReaderInterface.h>

#include <QValidator>

namespace CommonDRELM::Widgets {

// Accepts a recording limit: a duration or a file size above zero; an empty text is
// intermediate, anything else invalid.
class SizeDurationValidator : public QValidator
{
    Q_OBJECT

public:
    explicit SizeDurationValidator(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~SizeDurationValidator() override;

    State validate(QString &input, int &pos) const override;

private:
    Shared::GuiContexts::ReaderInterface::ConstPtr m_context;
};

} // namespace CommonDRELM::Widgets
