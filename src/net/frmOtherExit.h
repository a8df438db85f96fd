#pragma once

#include <QDialog>

class ImageControl;
class QLabel;
struct NetContext;

// The notice dialog: shows a message (a server notice, a player leaving, a lack of gold, a lost
// connection) and offers to return to the lobby or to stay at the table. Modeless; it deletes
// itself when a button closes it.
class frmOtherExit final : public QDialog {
    Q_OBJECT

public:
    explicit frmOtherExit(NetContext& net, QWidget* parent = nullptr);

    ImageControl* Background; // the 320 x 180 layout picture
    QLabel* Label1;        // the message, set by the caller
    ImageControl* imgOK;   // return to the lobby
    ImageControl* imgCancel; // stay

    void imgOK_Click();
    void imgCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NetContext& net_;
};

// Opens a notice dialog with the message, on top and centred over the main window.
frmOtherExit* ShowNoticeDialog(NetContext& net, const QString& message);
