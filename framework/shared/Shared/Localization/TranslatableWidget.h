#pragma once

#include <Shared/Export.h>

#include <QWidget>

#include <functional>
#include <memory>

namespace Shared::Localization {

class LanguageChangeMonitor;

// A widget that calls its retranslation function whenever the application's language
// changes, for as long as it lives.
class QUENBY_EXPORT TranslatableWidget : public QWidget
{
    Q_OBJECT

public:
    // The retranslation function must not be empty.
    TranslatableWidget(QWidget *parent, const std::function<void()> &retranslate);
    ~TranslatableWidget() override;

private:
    std::shared_ptr<LanguageChangeMonitor> m_monitor;
};

} // namespace Shared::Localization
