#pragma once

#include "utils/ElementRequestAnswer.h"

#include <Bramlet/AppConfig/Interfaces/CustomAttributeDataInterface.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariant>

namespace utils {

// The JSON document of an element request. A document or object is taken as it is; text is
// parsed as JSON only, never taken as the path of a file; a file reference is read only when it
// names a Qt resource (":/"). Anything else gives a null document.
QJsonDocument ConvertRequestToJsonDocument(const QVariant &request);
// The request without the "-file" members that name anything but a Qt resource, at any depth:
// whoever may write a request must not make the process open local files.
QJsonObject RemoveLocalFileIncludes(const QJsonObject &request);

// The object behind a diagram's "add" attribute: a written JSON object becomes an
// addElementRequested signal, reads give the diagram's last answer. Writes and reads run on the
// writer's or reader's thread, the answer is replaced on the diagram's.
class AddElementAttribute : public QObject,
                            public Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface
{
    Q_OBJECT
    Q_INTERFACES(Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface)

public:
    explicit AddElementAttribute(QObject *parent = nullptr);
    ~AddElementAttribute() override;

    bool read(const QVariant &stored, QVariant &value) const override;
    // Emits the request as written when it is a JSON object; else a warning and false.
    bool write(QVariant &stored, const QVariant &value) const override;

public Q_SLOTS:
    void onReadValueChanged(const QString &obj);

Q_SIGNALS:
    void addElementRequested(const QVariant &specifications) const;

private:
    ElementRequestAnswer m_answer;
};

} // namespace utils
