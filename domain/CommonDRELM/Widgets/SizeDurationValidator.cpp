/*
 * Validates a recording limit by attempting the conversion itself: an empty conversion result
 * makes the text invalid. An empty field is intermediate, so it can be cleared for retyping
 * without counting as acceptable input.
 */
#include "CommonDRELM/Widgets/SizeDurationValidator.h"

#include <CommonDRELM/Conversion/DurationOrFileSize.h>

namespace CommonDRELM::Widgets {

SizeDurationValidator::SizeDurationValidator(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : m_context(context)
{}

SizeDurationValidator::~SizeDurationValidator() = default;

QValidator::State SizeDurationValidator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos)
    if (input.isEmpty())
        return Intermediate;
    return Conversion::TryToConvertStringIntoDurationOrFileSize(m_context, input, 0.0, 0.0)
                   .isEmpty()
               ? Invalid
               : Acceptable;
}

} // namespace CommonDRELM::Widgets
