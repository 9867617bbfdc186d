/*
 * Turns the records of execution-mode switching into JSON and resets them for reuse. Each part
 * writes just the fields that are filled, and the base record collects the parts under "details"
 * beside "step". The request and response records extend that object with one key of their own.
 * The lock shared by the writers of requests is also created here.
 */
#include "DacUtils/DacControllerData.h"

#include <QJsonDocument>
#include <QMetaType>

namespace DacUtils {

namespace {

const QString ControllerActionsSeparator = QStringLiteral("|");

// An empty text leaves its key out, so a reader has to treat a missing key as empty.
void InsertControllerText(QJsonObject &object, const QString &key, const QString &text)
{
    if (!text.isEmpty())
        object.insert(key, text);
}

void InsertControllerActions(QJsonObject &object, const QStringList &actions)
{
    // The actions become one string, not a JSON array: "a" and "b" are written as "a|b". An action
    // must not contain the separator if a reader is to split them again.
    if (!actions.isEmpty())
        object.insert(QStringLiteral("actions"), actions.join(ControllerActionsSeparator));
}

void InsertControllerPart(QJsonObject &details, const QString &key, const QJsonObject &part)
{
    if (!part.isEmpty())
        details.insert(key, part);
}

} // namespace

RequestedControllerData::~RequestedControllerData() = default;

bool RequestedControllerData::isEmpty() const
{
    // Has to cover the same fields as toJson(), so that a part is empty exactly when its JSON
    // object is. A new field belongs in both.
    return executionMode.isEmpty() && requestedEntryId.isEmpty() && keepsTest.isEmpty();
}

QJsonObject RequestedControllerData::toJson() const
{
    QJsonObject object;
    InsertControllerText(object, QStringLiteral("execution_mode"), executionMode);
    InsertControllerText(object, QStringLiteral("requested_entry_id"), requestedEntryId);
    InsertControllerText(object, QStringLiteral("keeps_test"), keepsTest);
    return object;
}

GuiControllerData::~GuiControllerData() = default;

bool GuiControllerData::isEmpty() const
{
    return info.isEmpty() && displayedMode.isEmpty() && actions.isEmpty();
}

QJsonObject GuiControllerData::toJson() const
{
    QJsonObject object;
    InsertControllerText(object, QStringLiteral("info"), info);
    InsertControllerText(object, QStringLiteral("displayed_mode"), displayedMode);
    InsertControllerActions(object, actions);
    return object;
}

ExecutionControllerData::~ExecutionControllerData() = default;

bool ExecutionControllerData::isEmpty() const
{
    return info.isEmpty() && lastResult.isEmpty() && actions.isEmpty();
}

QJsonObject ExecutionControllerData::toJson() const
{
    QJsonObject object;
    InsertControllerText(object, QStringLiteral("info"), info);
    InsertControllerText(object, QStringLiteral("last_result"), lastResult);
    InsertControllerActions(object, actions);
    return object;
}

DacControllerData::DacControllerData() = default;

DacControllerData::DacControllerData(const DacControllerData &other) = default;

DacControllerData &DacControllerData::operator=(const DacControllerData &other) = default;

DacControllerData::~DacControllerData() = default;

QJsonObject DacControllerData::toJson() const
{
    QJsonObject details;
    InsertControllerPart(details, QStringLiteral("gui"), gui.toJson());
    InsertControllerPart(details, QStringLiteral("ml"), ml.toJson());
    InsertControllerPart(details, QStringLiteral("requested"), requested.toJson());
    // "details" and "step" are written even when empty, unlike the parts within. With step "ready"
    // and only gui.info set to "x", the result is {"details":{"gui":{"info":"x"}},"step":"ready"}.
    return QJsonObject{{QStringLiteral("details"), details}, {QStringLiteral("step"), step}};
}

void DacControllerData::clear()
{
    step.clear();
    // Assigning new objects resets every field of a part, including fields added later.
    requested = RequestedControllerData();
    gui = GuiControllerData();
    ml = ExecutionControllerData();
}

QString DacControllerData::toString() const
{
    // toJson() is virtual, so the text of a derived record includes its "type" or "status"
    // although this method belongs to the base.
    return QString::fromUtf8(QJsonDocument(toJson()).toJson(QJsonDocument::Compact));
}

DacRequestControllerData::DacRequestControllerData() = default;

QJsonObject DacRequestControllerData::toJson() const
{
    QJsonObject object = DacControllerData::toJson();
    // Added at the top level, beside "step" and not within "details", and present even when empty.
    object.insert(QStringLiteral("type"), type);
    return object;
}

void DacRequestControllerData::clear()
{
    // Without the base call, the step and parts of the previous message would remain in a reused
    // record.
    DacControllerData::clear();
    type.clear();
}

DacResponseControllerData::DacResponseControllerData() = default;

QJsonObject DacResponseControllerData::toJson() const
{
    QJsonObject object = DacControllerData::toJson();
    object.insert(QStringLiteral("status"), status);
    return object;
}

void DacResponseControllerData::clear()
{
    DacControllerData::clear();
    status.clear();
}

QRecursiveMutex &ControllerRequestLock()
{
    // One lock for the whole process, so writers for different devices also wait for each other.
    // It is created on the first call, which C++ makes thread-safe for local statics. Being
    // recursive, it can be taken again by the thread that holds it, which must release it as often
    // as it took it.
    static QRecursiveMutex lock;
    return lock;
}

} // namespace DacUtils
