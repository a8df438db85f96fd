/*
 * Tells whether the desktop composites windows, and applies opacity or an alpha-shaped mask to a
 * window. On X11 the answer comes from the application's own xcb connection. It asks the X server
 * whether the compositing-manager selection of the $DISPLAY screen has an owner.
 */
#include "platform/Translucency.h"

#include <QBitmap>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// xcb replies are allocated with malloc, so the owning pointer releases them with free.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// The screen number of $DISPLAY (":0.1" is screen 1); 0 when it names none.
int DisplayScreen()
{
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    // A zero result means $DISPLAY could not be parsed. Otherwise the host string is allocated and
    // freed here.
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        return 0;
    std::free(host);
    return screen;
}

bool CompositingManagerRuns(xcb_connection_t* connection)
{
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(DisplayScreen());
    // only_if_exists is 1, so an atom nobody interned comes back as XCB_ATOM_NONE instead of being
    // created.
    const ReplyPtr<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(selection.size()), selection.constData()),
        nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false; // nobody ever named the selection: no compositing manager
    const ReplyPtr<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr));
    // A null reply from a failed request also counts as no manager.
    return owner && owner->owner != XCB_NONE;
}

} // namespace

bool DesktopDrawsTranslucentWindows()
{
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")))
        return true;
    if (platform != QLatin1String("xcb"))
        return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    return connection != nullptr && CompositingManagerRuns(connection);
}

void SetTranslucent(QWidget& window, bool translucentWindows, int alpha)
{
    if (!translucentWindows || alpha < 0 || alpha > 255)
        return;
    // Example: alpha 200 gives an opacity of about 0.78.
    window.setWindowOpacity(alpha / 255.0);
}

void ShapeToPicture(QWidget& window, const QPixmap& picture)
{
    if (picture.isNull() || !picture.hasAlphaChannel())
        return;
    window.setMask(QBitmap::fromImage(picture.toImage().createAlphaMask()));
}
