/*
 * Saves each picture as a PNG under the folder, creating any subfolder that a name such as
 * "layout/…" needs, and collects the file names into a resource list written last. The first
 * folder or image that fails stops the run, so the resource list is written only when every PNG
 * was saved.
 */
#include "Output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

// Reports on stderr and returns false, so callers can return its result directly.
bool Fail(const QString& what)
{
    std::fprintf(stderr, "picture-gen: %s\n", qPrintable(what));
    return false;
}

} // namespace

bool WritePictures(const PictureList& pictures, const QString& folder)
{
    const QDir root(folder);
    QString qrc = QStringLiteral("<RCC>\n  <qresource prefix=\"/pictures\">\n");
    for (const Picture& picture : pictures) {
        const QString file = picture.name + QStringLiteral(".png");
        const QString path = root.filePath(file);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return Fail(QStringLiteral("cannot create the folder of ") + path);
        if (!picture.image.save(path, "PNG"))
            return Fail(QStringLiteral("cannot write ") + path);
        qrc += QStringLiteral("    <file>%1</file>\n").arg(file);
    }
    qrc += QStringLiteral("  </qresource>\n</RCC>\n");

    QFile qrcFile(root.filePath(QStringLiteral("pictures.qrc")));
    if (!qrcFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Fail(QStringLiteral("cannot write ") + qrcFile.fileName());
    qrcFile.write(qrc.toUtf8());
    return true;
}
