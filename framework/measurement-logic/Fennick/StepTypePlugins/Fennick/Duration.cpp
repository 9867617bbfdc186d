#include <StepTypePlugins/Fennick/Duration.h>

#include <Shared/Conversion/TimeStringConversion.h>
#include <Shared/Logging/Log.h>

#include <cmath>
#include <limits>

namespace StepTypePlugins::Fennick {

bool DurationToMilliseconds(const QVariant &duration, int &milliseconds)
{
    const QString text = duration.toString();
    bool isNumber = false;
    double value = text.toDouble(&isNumber);
    if (!isNumber) {
        const Shared::Conversion::TimeStringConversion conversion(text);
        isNumber = conversion.isValid();
        value = conversion.toMilliSeconds();
    }
    // The duration is kept in 32 bits: longer, negative or non-finite values cannot be waited.
    if (!isNumber || !std::isfinite(value) || value < 0.0 ||
        value >= static_cast<double>(std::numeric_limits<int>::max()) + 1.0) {
        MODULE_LOG().warning() << "Wait::executeStep() can not convert the provided duration value="
                               << text;
        return false;
    }
    milliseconds = static_cast<int>(value);
    return true;
}

} // namespace StepTypePlugins::Fennick
