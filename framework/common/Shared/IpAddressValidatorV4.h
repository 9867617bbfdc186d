#pragma once

#include <Shared/Export.h>

#include <QRegExpValidator>

namespace Shared {

// Accepts dotted IPv4 addresses, refusing the reserved addresses 0.0.0.0 and 255.255.255.255.
class QUENBY_EXPORT IpAddressValidatorV4 : public QRegExpValidator
{
    Q_OBJECT

public:
    explicit IpAddressValidatorV4(QObject *parent = nullptr);

    QValidator::State validate(QString &input, int &position) const override;
};

} // namespace Shared
