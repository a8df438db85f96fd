#pragma once

#include <QUrl>

// The desktop's web browser, for pages shown outside the table window. Opening is not waited for
// and its outcome is not looked at.
class SystemBrowser {
public:
    virtual ~SystemBrowser() = default;
    virtual void Open(const QUrl& address) = 0;
};

// Hands the address to xdg-open in a process of its own.
class XdgOpenBrowser final : public SystemBrowser {
public:
    void Open(const QUrl& address) override;
};
