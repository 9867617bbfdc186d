#pragma once

#include <QWidget>

#include <memory>

namespace CommonDRELM::Entries::Recording {
class PdReplayHeaderV2;
}

namespace Ui {
class PDReplayInformation;
}

namespace CommonDRELM::Widgets {

// The header of a PD recording as a "Parameter" / "Value" table: the date, description, device
// and software of the recording that hold a value, in the entry's property order.
class PDReplayInformation : public QWidget
{
    Q_OBJECT

public:
    PDReplayInformation(const std::shared_ptr<Entries::Recording::PdReplayHeaderV2> &header,
                        QWidget *parent);
    ~PDReplayInformation() override;

private:
    std::unique_ptr<Ui::PDReplayInformation> m_form;
};

} // namespace CommonDRELM::Widgets
