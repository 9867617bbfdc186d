#pragma once

#include <QMap>
#include <QString>

namespace Shared::Layout {

// The text of the key whose locale has the language and country of the requested one (the last
// such key wins), else the "default" text, else the fallback.
QString FindLayoutTranslation(const QMap<QString, QString> &translations, const QString &locale,
                              const QString &fallback);

} // namespace Shared::Layout
