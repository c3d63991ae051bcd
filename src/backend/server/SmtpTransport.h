#pragma once

#include "backend/server/Mail.h"
#include "backend/server/ServerSettings.h"

namespace vmag::server {

// Hands mail to an SMTP server, over TLS unless that server is on this machine.
class SmtpTransport : public MailTransport {
public:
    explicit SmtpTransport(SmtpSettings settings);

    void Send(const Mail& mail) override;
    bool Waits() const override { return true; }

private:
    SmtpSettings m_settings;
    bool m_isLocal;
};

}  // namespace vmag::server
