#pragma once

#include <Bramlet/AppData/Interfaces/DataElementParserInterface.h>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class RepositoryInterface;
} // namespace Bramlet::AppData::Interfaces

// The parser of the element category "vector": a QVector<double> as one element value, stored in
// the QDataStream form with the stream's default settings (a 32-bit big-endian count, then each
// value as a 64-bit big-endian double). Damaged bytes read as an empty vector.
class DoubleVectorParser : public Bramlet::AppData::Interfaces::DataElementParserInterface
{
public:
    ~DoubleVectorParser() override;

    // Empty for an empty pointer; a value that is no vector of doubles stores an empty vector.
    QByteArray convertToRawData(const std::shared_ptr<QVariant> &value) override;
    std::shared_ptr<QVariant> convertFromRawData(const QByteArray &raw) override;
};

// Makes the repository read and write its floating-point elements of the category "vector" with
// this parser, as the module does when it loads; nothing for a null repository.
void RegisterDoubleVectorParser(
    const std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryInterface> &repository);
