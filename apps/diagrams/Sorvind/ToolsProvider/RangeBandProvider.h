#pragma once

#include "ToolsProvider/BandToolProvider.h"

#include <QMap>
#include <QMetaType>
#include <QPointer>

namespace ToolsProvider {

namespace utils::RangeBand {
class RangeBand;
}

// The provider of range bands: one band per range band specification, whose ruler positions
// and visibility follow attributes below the specification's "appconfig_base_path" both ways,
// with an edit widget per band for the settings panel.
class RangeBandProvider : public BandToolProvider
{
    Q_OBJECT

public:
    // The identifier of one bound attribute: 0 first ruler position, 1 second ruler position,
    // 2 active state.
    struct RangeBandPropertyChange
    {
        QPointer<utils::RangeBand::RangeBand> band;
        int property = -1;
    };

    explicit RangeBandProvider(const QString &identification);
    ~RangeBandProvider() override;

    QString getName() override;
    QStringList mergeToolContainer(const ContainerConstPtr &container) override;
    QStringList subtractToolContainer(const ContainerConstPtr &container) override;
    void onEnableStateChange(const QString &toolId, bool value) override;

private Q_SLOTS:
    void onAttributeChanged(const QVariant &boundValue, const QString &path,
                            const QVariant &newValue) override;
    void onFirstRulerChanged(ToolsProvider::utils::RangeBand::RangeBand *rangeBand, double value,
                             const QString &path);
    void onSecondRulerChanged(ToolsProvider::utils::RangeBand::RangeBand *rangeBand, double value,
                              const QString &path);

private:
    QMap<QString, QPointer<utils::RangeBand::RangeBand>> m_bands;
};

} // namespace ToolsProvider

Q_DECLARE_METATYPE(ToolsProvider::RangeBandProvider::RangeBandPropertyChange)
