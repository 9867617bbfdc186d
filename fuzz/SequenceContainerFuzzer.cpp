// Sequence containers as loading one reads them: JSON text, placeholders of an environment,
// the schema and the checks of what the configuration tree holds.
#include "FuzzSupport.h"

#include <Ambrisk/Sequences/Interfaces/SequenceRepositoryManipulationInterface.h>
#include <Ambrisk/Sequences/SequenceContainerDocument.h>

#include <cstdint>

// Input: a flag byte (bit 0: with an environment that renames "a" and "x"), then the JSON text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));
    QVariant container(text);
    if (data[0] & 1) {
        const QVariantMap environment{{QStringLiteral("a"), QStringLiteral("b")},
                                      {QStringLiteral("x"), QStringLiteral("a.b")}};
        container = QVariant::fromValue(
            Ambrisk::Sequences::Interfaces::SequenceContainerTemplate(container, environment));
    }
    const QJsonDocument document = Ambrisk::Sequences::PrepareSequenceContainerDocument(container);
    // What is accepted is what the stored tree holds as written.
    if (!document.isNull())
        Fuzz::Check(Ambrisk::Sequences::ValidateSequenceContainerValues(document));
    return 0;
}
