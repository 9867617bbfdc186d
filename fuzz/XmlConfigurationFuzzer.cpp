// XML configuration files as the XML file backend reads them: one pass, within the limits of a
// text file, whatever the input.
#include "FuzzSupport.h"

#include <Bramlet/AppConfig/Backends/XmlFileBackend.h>
#include <Bramlet/AppConfig/Backends/utils/TextFileFormat.h>

#include <QBuffer>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    namespace Backends = Bramlet::AppConfig::Backends;
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QBuffer input(&bytes);
    input.open(QIODevice::ReadOnly);
    Bramlet::AppConfig::Attributes::AttributesCreateData out;
    QString refusal;
    const bool read =
        Backends::XmlFileBackend::collectElements(input, QStringLiteral("."), out, refusal);
    Fuzz::Check(read ? refusal.isEmpty() : !refusal.isEmpty());
    Fuzz::Check(out.size() <= Backends::utils::TextFileMaximumValues);
    for (const auto &attribute : qAsConst(out))
        Fuzz::Check(Backends::utils::TextFileDepth(attribute.path) <=
                    Backends::utils::TextFileMaximumDepth);
    return 0;
}
