#pragma once

#include <Shared/Localization/TranslatableWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <functional>
#include <memory>

class QLabel;

namespace Utilities {
class NotificationWrapper;
}

namespace Widgets {

// One bit of a test set's status word as an icon and a caption. The context's modules path is
// the device's response context; the widget follows <response>/device_status/status_bits/<name>
// and reports every change of the shown state. While the test set is not reached the bit is
// unknown: a question mark and "unknown" after the caption; isSet keeps the last state reported.
class StatusBit : public Shared::Localization::TranslatableWidget,
                  public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    using CaptionFunction = std::function<QString(const QString &)>;

    StatusBit(const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const QString &name,
              const QString &setImage, const QString &clearedImage, const CaptionFunction &caption,
              QWidget *parent);
    ~StatusBit() override;

    bool isSet() const;
    void setKnown(bool known);
    bool isKnown() const;

Q_SIGNALS:
    void currentStatusChanged(bool status);

private:
    void applyState(const bool &value, const bool &onlyOnChange);
    void applyIcon();
    void retranslateUi();
    void applyCaption();

    QString m_name;
    QString m_setImage;
    QString m_clearedImage;
    CaptionFunction m_caption;
    std::shared_ptr<Utilities::NotificationWrapper> m_notification;
    bool m_state = false;
    bool m_known = true;
    QLabel *m_lblStatusIcon = nullptr;
    QLabel *m_lblStatusText = nullptr;
};

} // namespace Widgets
