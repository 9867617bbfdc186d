/*
 * Fills a two-column table once, in the constructor, from the properties of a replay header. A
 * fixed list of names selects what may appear, but the order of the rows comes from the header.
 * Without a header the form stays as it was set up.
 */
#include "PDReplayInformation.h"

#include "ui_PDReplayInformation.h"

#include <CommonDRELM/Entries/Recording/PdReplayHeaderV2.h>

namespace CommonDRELM::Widgets {

PDReplayInformation::PDReplayInformation(
    const std::shared_ptr<Entries::Recording::PdReplayHeaderV2> &header, QWidget *parent)
    : QWidget(parent), m_form(std::make_unique<Ui::PDReplayInformation>())
{
    m_form->setupUi(this);
    if (!header)
        return;
    static const QStringList shown = {QStringLiteral("DateTime"),
                                      QStringLiteral("Description"),
                                      QStringLiteral("Device_SoftwareVersion"),
                                      QStringLiteral("Device_FPGAVersion"),
                                      QStringLiteral("Device_SerialNumber"),
                                      QStringLiteral("Device_ProductClass"),
                                      QStringLiteral("Device_ProductName"),
                                      QStringLiteral("TessaroSoftwareVersion")};
    QTableWidget *table = m_form->tableWidget;
    int row = 0;
    for (const QString &name : header->getPropertyNames()) {
        if (!shown.contains(name))
            continue;
        const DataEntryProperty property = header->getProperty(name);
        const QString value = property.getValue().toString();
        // Empty values take no row, and as the counter advances only after a row is filled, the
        // table has no gaps.
        if (value.isEmpty())
            continue;
        // Row 0 is taken as already present in the form, so insertion starts with the second
        // entry.
        if (row > 0)
            table->insertRow(row);
        // The table takes ownership of the items.
        table->setItem(row, 0, new QTableWidgetItem(property.getDescription()));
        table->setItem(row, 1, new QTableWidgetItem(value));
        ++row;
    }
}

PDReplayInformation::~PDReplayInformation() = default;

} // namespace CommonDRELM::Widgets
