#pragma once

#include "ToolsProvider/BandToolProvider.h"

#include <QMap>
#include <QMetaType>
#include <QPointer>

namespace ToolsProvider {

namespace utils::RangeBand {
class SquareRangeBand;
}

// The provider of square range bands: one band per valid square range band specification,
// whose four ruler positions follow attributes below the specification's "appconfig_base_path"
// both ways, with an edit widget per band for the settings panel. A band's visibility follows
// only its "enabled" attribute.
class SquareRangeBandProvider : public BandToolProvider
{
    Q_OBJECT

public:
    // The identifier of one bound position attribute: the ruler role 1 to 4.
    struct SquareRangeBandPropertyChange
    {
        QPointer<utils::RangeBand::SquareRangeBand> band;
        int role = 0;
    };

    explicit SquareRangeBandProvider(const QString &identification);
    ~SquareRangeBandProvider() override;

    QString getName() override;
    QStringList mergeToolContainer(const ContainerConstPtr &container) override;
    QStringList subtractToolContainer(const ContainerConstPtr &container) override;
    void onEnableStateChange(const QString &toolId, bool value) override;

private Q_SLOTS:
    void onAttributeChanged(const QVariant &boundValue, const QString &path,
                            const QVariant &newValue) override;
    void onFirstHorizontalRulerChanged(ToolsProvider::utils::RangeBand::SquareRangeBand *rangeBand,
                                       double value, const QString &path);
    void onSecondHorizontalRulerChanged(ToolsProvider::utils::RangeBand::SquareRangeBand *rangeBand,
                                        double value, const QString &path);
    void onFirstVerticalRulerChanged(ToolsProvider::utils::RangeBand::SquareRangeBand *rangeBand,
                                     double value, const QString &path);
    void onSecondVerticalRulerChanged(ToolsProvider::utils::RangeBand::SquareRangeBand *rangeBand,
                                      double value, const QString &path);

private:
    QMap<QString, QPointer<utils::RangeBand::SquareRangeBand>> m_bands;
};

} // namespace ToolsProvider

Q_DECLARE_METATYPE(ToolsProvider::SquareRangeBandProvider::SquareRangeBandPropertyChange)
