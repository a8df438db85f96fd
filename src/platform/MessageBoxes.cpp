#include "platform/MessageBoxes.h"

#include <QFile>
#include <QMessageBox>

#include <utility>

void QtMessageBoxes::Show(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
    box.exec();
}

LoggedMessageBoxes::LoggedMessageBoxes(QString path)
    : path_(std::move(path))
{
}

void LoggedMessageBoxes::Show(const QString& text, const QString& title)
{
    QFile log(path_);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QString line = title + QLatin1Char('\t') + text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    log.write((line + QLatin1Char('\n')).toUtf8());
}
