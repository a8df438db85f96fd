/*
 * Two ways to show a message box: QtMessageBoxes opens a real modal box, while LoggedMessageBoxes
 * appends the box to a file as one line and may then keep window events running for a while, as if
 * a player were reading it.
 */
#include "platform/MessageBoxes.h"

#include <QFile>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include <utility>

void QtMessageBoxes::Show(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::NoIcon, title, QString(), QMessageBox::Ok);
    // The text may quote the command line or the server: shown as it is, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}

LoggedMessageBoxes::LoggedMessageBoxes(QString path, int openMilliseconds)
    : path_(std::move(path))
    , openMilliseconds_(openMilliseconds)
{
}

void LoggedMessageBoxes::Show(const QString& text, const QString& title)
{
    QFile log(path_);
    // If the log cannot be opened, the box is dropped without a trace and counts as answered at
    // once, with no wait.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QString line = title + QLatin1Char('\t') + text;
    // This keeps each box to one line of the log, title included: a text "a\nb" is logged as "a
    // b".
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    log.write((line + QLatin1Char('\n')).toUtf8());
    log.close();
    if (openMilliseconds_ > 0) {
        QEventLoop open;
        // The local loop runs window events until the single-shot timer quits it, which stands in
        // for the time the modal box would stay open.
        QTimer::singleShot(openMilliseconds_, &open, &QEventLoop::quit);
        open.exec();
    }
}
