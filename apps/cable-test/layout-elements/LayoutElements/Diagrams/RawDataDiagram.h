#pragma once

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>
#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/Diagrams/DiagramRepositoryMonitor.h>
#include <Utilities/GuiContextVisitor.h>

#include <QHash>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}
namespace CommonDRELM::Devices {
class DeviceRequestResponseProvider;
}
namespace Utilities {
class NotificationWrapper;
}
class QwtPlotCurve;

namespace Ui {
class RawDataDiagram;
}

namespace LayoutElements::Diagrams {

// The raw samples of one or more DAC test sets in a scope diagram. As "RawData" it also fetches
// the current shot's raw data on demand, shows the progress, switches the hardware correction,
// lists minimum and maximum of each curve and shows their spectrum; as "ShotData" only the
// diagram.
class RawDataDiagram : public Shared::Layout::LayoutElementWidget,
                       public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    struct SeriesMinMax
    {
        QPointF minimum;
        QPointF maximum;
        QString title;
    };

    RawDataDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                   const Shared::Layout::Orientation &orientation);
    ~RawDataDiagram() override;

    // The id of the last request; empty before the first.
    QString requestId() const { return m_requestId; }
    QStringList serialNumbers() const { return m_serialNumbers; }

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnRequestData_clicked();
    void onNewRawDataAvailable(QString result);
    void on_btnClearDiagram_clicked();
    void on_btnRefreshMinMax_clicked();
    void onDiagramRepositoryCreated(
        const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status);
    void on_btnFft_clicked(bool checked);

private:
    using ProviderPtr = std::shared_ptr<CommonDRELM::Devices::DeviceRequestResponseProvider>;

    bool isFullElement() const;
    void initializeDevice(const QString &serialNumber);
    QVector<SeriesMinMax> getSeriesMinMax(const int &axis) const;
    QList<QwtPlotCurve *> curvesOnAxis(const int &axis) const;
    void showStatusIcon(const QString &resource);

    std::unique_ptr<::Ui::RawDataDiagram> ui;
    QStringList m_serialNumbers;
    QHash<QString, ProviderPtr> m_providers;
    QHash<QString, std::shared_ptr<Utilities::NotificationWrapper>> m_responseWatchers;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr m_scopeDiagram;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr m_fftDiagram;
    std::shared_ptr<Utilities::Diagrams::DiagramRepositoryMonitor> m_diagramMonitor;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> m_fftEntry;
    QString m_requestId;
};

} // namespace LayoutElements::Diagrams
