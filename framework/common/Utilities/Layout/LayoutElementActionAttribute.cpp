#include "LayoutElementActionAttribute.h"

#include <Shared/Helpers/Helpers.h>
#include <Shared/Layout/LayoutApplicationEntryConverter.h>
#include <Shared/Logging/Log.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace Utilities::Layout {

LayoutElementActionAttribute::LayoutElementActionAttribute(const LayoutElementAction &action)
    : QObject(nullptr), m_action(action)
{
    // A write runs under its attribute's lock, and the receivers reach the repository, whose
    // locks come first: requests are handled in this object's thread once the write is done, in
    // the order of the writes.
    connect(this, &LayoutElementActionAttribute::newEntryRequested, this,
            &LayoutElementActionAttribute::onLayoutEntryAdd, Qt::QueuedConnection);
    connect(this, &LayoutElementActionAttribute::removalRequested, this,
            &LayoutElementActionAttribute::existingEntryRemoved, Qt::QueuedConnection);
}

LayoutElementActionAttribute::~LayoutElementActionAttribute() = default;

bool LayoutElementActionAttribute::write(QVariant &stored, const QVariant &value) const
{
    Q_UNUSED(stored)
    switch (m_action) {
    case Add:
        Q_EMIT newEntryRequested(value);
        return true;
    case Remove:
        Q_EMIT removalRequested(value.toString());
        return true;
    }
    MODULE_LOG().warning() << "LayoutElementActionAttribute::write() unknown layout element "
                              "action set="
                           << static_cast<int>(m_action);
    return false;
}

bool LayoutElementActionAttribute::read(const QVariant &stored, QVariant &value) const
{
    Q_UNUSED(stored)
    Q_UNUSED(value)
    return true;
}

bool LayoutElementActionAttribute::onLayoutEntryAdd(const QVariant &entryData) const
{
    const QJsonDocument document = Shared::ConvertVariantToJsonDocument(entryData);
    if (!document.isObject()) {
        MODULE_LOG().warning()
            << "LayoutElementActionAttribute::onLayoutEntryAdd() invalid json document received "
               "from data="
            << entryData.toString();
        return false;
    }
    const QJsonObject entries = document.object();
    if (entries.isEmpty()) {
        MODULE_LOG().warning()
            << "LayoutElementActionAttribute::onLayoutEntryAdd() invalid json object received "
               "from data="
            << entryData.toString();
        return false;
    }
    // QJsonObject keeps its members sorted by name.
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        const QVariant entryDocument = QVariant::fromValue(QJsonDocument(it.value().toObject()));
        Q_EMIT newEntryAdded(
            Shared::Layout::LayoutApplicationEntryConverter::
                ConvertJsonToLayoutApplicationEntryInstance(it.key(), entryDocument));
    }
    return true;
}

} // namespace Utilities::Layout
