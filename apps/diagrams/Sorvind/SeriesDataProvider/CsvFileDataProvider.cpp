/*
 * Loads a text file once into a flat list of doubles, x and y in turn, and hands out copies of it.
 * initializeProvider() fills the list, getDataSamples() copies it to the caller, and
 * readSamplePoint() turns a point index back into positions in such a copy.
 */
#include "SeriesDataProvider/CsvFileDataProvider.h"
#include "SeriesDataProvider/utils/ProviderOptions.h"

#include <Shared/Conversion/LocalizedNumber.h>

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace SeriesDataProvider {

namespace {

QVector<double> ReadCsvProviderSamples(const QString &fileName, const QString &separator)
{
    QVector<double> samples;
    QFile file(fileName);
    // A file that cannot be opened gives no samples and no message; initializeProvider() still
    // returns true.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return samples;
    QTextStream stream(&file);
    QString line;
    while (stream.readLineInto(&line)) {
        const QStringList fields = line.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
        // An empty line splits into one field, so it ends the reading too.
        if (fields.size() < 2)
            break;
        // Text that is no number becomes 0, so a heading line "x;y" adds the point (0, 0).
        samples << Shared::Conversion::ParseDoubleInDistinctLocales(fields.at(0), 0.0)
                << Shared::Conversion::ParseDoubleInDistinctLocales(fields.at(1), 0.0);
    }
    return samples;
}

} // namespace

CsvFileDataProvider::CsvFileDataProvider(const QString &source)
    : SeriesCurveDataProvider(source, false), Utilities::FrameworkVisitor()
{}

CsvFileDataProvider::~CsvFileDataProvider() = default;

bool CsvFileDataProvider::initializeProvider(const QMap<QString, QVariant> &options)
{
    setOptions(options);
    m_samples = ReadCsvProviderSamples(
        utils::GetStringOption(options, QStringLiteral("file_name")),
        utils::GetStringOption(options, QStringLiteral("separator"), QStringLiteral(";")));
    return true;
}

bool CsvFileDataProvider::isValid() const
{
    const QString fileName = utils::GetStringOption(getOptions(), QStringLiteral("file_name"));
    return !fileName.isEmpty() && QFileInfo(fileName).isFile();
}

quint64 CsvFileDataProvider::getLastDataTimeStamp() const
{
    return m_timeStamp;
}

int CsvFileDataProvider::getDataSamples(QVector<double> &samples,
                                        const Shared::Diagrams::QwtRegion &) const
{
    samples = m_samples;
    return samples.size() / 2;
}

QPointF CsvFileDataProvider::readSamplePoint(const int &index, const QVector<double> &samples)
{
    // Point i lies at 2i and 2i + 1: with 6 doubles, index 2 reads positions 4 and 5, and index 3
    // gives the default point.
    if (index < 0 || 2 * index + 1 >= samples.size())
        return QPointF();
    return QPointF(samples.at(2 * index), samples.at(2 * index + 1));
}

} // namespace SeriesDataProvider
