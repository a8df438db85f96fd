#include "support/ProcessFigures.h"

#include <QByteArrayView>
#include <QFile>
#include <QList>
#include <QString>

#include <unistd.h>

namespace {

// A memory figure of the process's status ("VmRSS:", "VmHWM:") in MiB.
std::optional<double> StatusMiB(qint64 pid, QByteArrayView field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return std::nullopt;
}

} // namespace

std::optional<double> ResidentMiB(qint64 pid) { return StatusMiB(pid, "VmRSS:"); }

std::optional<double> PeakResidentMiB(qint64 pid) { return StatusMiB(pid, "VmHWM:"); }

std::optional<double> CpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = stat.readAll();
    // The fields after the command name, which ends with the last ')': state is field 3,
    // utime 14 and stime 15.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    const double ticks = fields[11].toDouble() + fields[12].toDouble();
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}
