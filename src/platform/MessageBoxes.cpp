#include "platform/MessageBoxes.h"

#include <QMessageBox>

void QtMessageBoxes::Show(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
    box.exec();
}
