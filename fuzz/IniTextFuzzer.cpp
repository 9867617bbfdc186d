// INI text as the INI file backend reads it, and the text form of its values: what is read
// and can be written again reads back the same.
#include "FuzzSupport.h"

#include <Bramlet/AppConfig/Backends/utils/TextFileFormat.h>
#include <Shared/Helpers/Helpers.h>

#include <QTextStream>

#include <cstdint>

namespace {

namespace TextFile = Bramlet::AppConfig::Backends::utils;

bool IniTextFuzzWritable(const Shared::IniSections &sections, const QRegExp &separator)
{
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        if (!Shared::IsWritableIniSection(section.key()))
            return false;
        for (auto key = section.value().cbegin(); key != section.value().cend(); ++key) {
            if (!Shared::IsWritableIniKey(key.key(), separator) ||
                !Shared::IsWritableIniValue(key.value().toString()))
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QRegExp separator(QStringLiteral("="));
    Shared::IniSections sections;
    Fuzz::Check(Shared::ParseIniFile(bytes, sections, separator));
    if (IniTextFuzzWritable(sections, separator)) {
        QString text;
        {
            QTextStream out(&text, QIODevice::WriteOnly);
            Shared::WriteIniSections(out, sections, separator);
        }
        QTextStream in(&text, QIODevice::ReadOnly);
        Shared::IniSections again;
        Fuzz::Check(Shared::ParseIniFile(in, again, separator));
        Fuzz::Check(again == sections);
    }

    // Values in their text form: bytes and texts come back as they went in.
    const QVariant decoded = TextFile::DecodeFileText(QString::fromUtf8(bytes));
    Fuzz::Check(decoded.isValid());
    Fuzz::Check(TextFile::DecodeFileText(TextFile::EncodeFileBytes(bytes)) == QVariant(bytes));
    const QString text = QString::fromUtf8(bytes);
    Fuzz::Check(TextFile::DecodeFileText(TextFile::EncodeFileText(text)) == QVariant(text));
    return 0;
}
