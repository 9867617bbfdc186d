#pragma once

#include <Shared/GuiContexts/ReaderInterface.h>

#include <QJsonObject>
#include <QString>

namespace CommonDRELM::Conversion {

// The limit of a recording read from text: {"type":"duration","value":<seconds>} for a duration
// longer than minimumDuration seconds ("1 h 30 m"), else {"type":"filesize","value":<bytes>}
// for a size above minimumFileSize bytes ("500", "1 MB"), else the empty object. A text that
// reads both ways is a duration.
QJsonObject TryToConvertStringIntoDurationOrFileSize(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const QString &text,
    const double &minimumDuration, const double &minimumFileSize);

} // namespace CommonDRELM::Conversion
