#pragma once

#include "SeriesDataProvider/utils/AppDataEntryFollower.h"

#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesCurveDataProvider.h>

#include <QObject>

namespace SeriesDataProvider {

// The newest element of a data-repository entry ("classification", "name"), whose parsed
// QVector<double> is laid out as "format" says ("xyxy", "yxyx", "xxyy", "yyxx", "yyyy"); follows
// the elements added to the entry and the updates of the element shown.
class AppDataProvider
    : public QObject,
      public Utilities::Diagrams::SeriesDataProvider::utils::SeriesCurveDataProvider
{
    Q_OBJECT

public:
    // Layouts of the element's numbers; 0 is none.
    enum SampleFormat { NoSampleFormat = 0, XYXY = 1, YXYX = 2, XXYY = 3, YYXX = 4, YYYY = 5 };

    explicit AppDataProvider(const QString &source);
    ~AppDataProvider() override;

    bool initializeProvider(const QMap<QString, QVariant> &options) override;
    // A current element exists.
    bool isValid() const override;
    quint64 getLastDataTimeStamp() const override;
    int getDataSamples(QVector<double> &samples,
                       const Shared::Diagrams::QwtRegion &regionOfInterest) const override;
    QPointF readSamplePoint(const int &index, const QVector<double> &samples) override;

    // Case-sensitive; 0 for an unknown name.
    static SampleFormat ConvertStringToSampleFormat(const QString &name);
    static int GetSampleCount(const SampleFormat &format, const int &numbers);
    static QPointF ReadSample(const SampleFormat &format, const int &index,
                              const QVector<double> &numbers);

private Q_SLOTS:
    virtual void onNewDataElementReceived(QString uuid);
    virtual void onDataElementUpdateReceived(QString uuid);

private:
    utils::AppDataEntryFollower m_follower;
    SampleFormat m_format = NoSampleFormat;
    bool m_activeElementsOnly = false;
};

} // namespace SeriesDataProvider
