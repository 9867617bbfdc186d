#pragma once

#include <Bramlet/AppData/Interfaces/DataElementParserInterface.h>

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
