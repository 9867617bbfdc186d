/*
 * Lays a whole recording out as one little-endian byte array, with doubles at eight bytes. bytes()
 * writes a 331-byte header, then for each block its five record descriptors followed by their
 * pulses, and ends with what epilog() returns. The fields of File set the content, and OneRecord()
 * turns a record into a block for them. Nothing is cached, so a field changed later shows in the
 * next call.
 */
#pragma once

// Writes legacy RUD recordings in memory, byte by byte as the format lays them out, so that the
// reader's tests and benchmarks need no recorded files.
#include <QByteArray>
#include <QDataStream>
#include <QVector>

#include <array>
#include <cmath>

namespace RudTestFile {

struct Pulse
{
    qint16 position = 0;
    qint16 charge = 0;
    qint16 voltage = 0;
};

struct Record
{
    qint16 periods = 0;
    qint16 periodLength = 0;
    double chargeScale = 1.0;
    quint16 inputRange = 0;
    qint16 peakVoltage = 0;
    qint16 threshold = 0;
    QVector<Pulse> pulses;
};

// Five records; unused ones carry no period.
using Block = std::array<Record, 5>;

struct File
{
    int epilogVersion = 3;
    QByteArray tag = "rud";
    bool loggerMarker = false;
    // Start of the recording.
    qint32 year = 2024, month = 3, day = 14, hour = 9, minute = 26, second = 53;
    QByteArray comment = "cable A";
    qint32 calibrated = 1;
    double voltageFactor = 1.0;
    double frequency = 50.0;
    double sampleRate = 5000.0;
    double maximumPd = 123.5;
    double maximumVoltage = 12.25;
    double epilogTime = 7.5;
    quint32 indexHint = 1000;
    char scaleMode = 'N';
    char polarity = 'B';
    QVector<Block> blocks;

    // Entry m of the stored charge table.
    static double TableValue(const int &m) { return m * 0.5; }

    QByteArray bytes() const
    {
        QByteArray data;
        QDataStream out(&data, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out.setFloatingPointPrecision(QDataStream::DoublePrecision);
        out << month << day << year << hour << minute << second;
        // Takes exactly 255 bytes: longer text is cut, and "cable A" is followed by 248 zeros.
        // Another length would shift everything after it.
        QByteArray text = comment.left(255);
        text.append(QByteArray(255 - text.size(), '\0'));
        out.writeRawData(text.constData(), 255);
        out << calibrated;
        out.writeRawData(QByteArray(24, '\0').constData(), 24);
        out << voltageFactor << frequency << sampleRate;
        for (const Block &block : blocks) {
            // A descriptor takes 24 bytes, so a block spends 120 before its pulses even if one
            // record is used. The pulse count has 16 bits: at most 65535 per record.
            for (const Record &record : block) {
                out << quint16(record.pulses.size()) << record.periods << record.threshold
                    << record.chargeScale << record.inputRange << record.peakVoltage
                    << record.periodLength << qint32(0);
            }
            // Pulses are stored by member, across all five records. TwoPeriodRecord() alone gives
            // 10, 50, 130, then 10, -20, 30, then 100, -100, 50.
            for (const auto member : {&Pulse::position, &Pulse::charge, &Pulse::voltage}) {
                for (const Record &record : block) {
                    for (const Pulse &pulse : record.pulses)
                        out << pulse.*member;
                }
            }
        }
        out.writeRawData(epilog().constData(), epilog().size());
        return data;
    }

    QByteArray epilog() const
    {
        const int size = epilogVersion == 3 ? 32842 : epilogVersion == 2 ? 16458 : 49;
        QByteArray data;
        QDataStream out(&data, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out.setFloatingPointPrecision(QDataStream::DoublePrecision);
        // Exactly three bytes are taken, so the tag must hold at least three.
        out.writeRawData(tag.constData(), 3);
        out << qint8(0) << qint8(0) << maximumPd << maximumVoltage << epilogTime << indexHint;
        if (loggerMarker)
            out << qint32('j') << qint32('x') << qint32('j');
        else
            out << qint32(0) << qint32(0) << qint32(0);
        // Completes the fixed 49 bytes, which are the whole epilog unless the version is 2 or 3.
        out << qint32(0);
        const int entries = epilogVersion == 3 ? 4096 : epilogVersion == 2 ? 2048 : 0;
        for (int m = 0; m < entries; ++m)
            out << TableValue(m);
        // In version 3 the table ends at 49 + 4096 * 8 = 32817, so 25 zeros follow. The two mode
        // characters lie inside this padding and can be set only after it.
        data.append(QByteArray(size - data.size(), '\0'));
        const int modes = epilogVersion == 3 ? 32837 : epilogVersion == 2 ? 16453 : -1;
        if (modes > 0) {
            data[modes] = scaleMode;
            data[modes + 1] = polarity;
        }
        return data;
    }
};

// Two periods of 100 samples; pulses at samples 10 and 50 of the first, 30 of the second.
inline Record TwoPeriodRecord()
{
    Record record;
    record.periods = 2;
    record.periodLength = 100;
    record.chargeScale = 0.01;
    record.inputRange = 2;
    record.peakVoltage = 1000;
    // Positions run on across periods: 130 is 100 + 30.
    record.pulses = {{10, 10, 100}, {50, -20, -100}, {130, 30, 50}};
    return record;
}

// A block of one record.
inline Block OneRecord(const Record &record)
{
    Block block;
    block[0] = record;
    return block;
}

} // namespace RudTestFile
