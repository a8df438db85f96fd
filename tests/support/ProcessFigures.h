#pragma once

#include <QtGlobal>

#include <optional>

// What /proc tells of a process (the client's, say), for the end-to-end tests and the benchmarks.

// Resident memory of a process in MiB; none when it cannot be read.
std::optional<double> ResidentMiB(qint64 pid);
// The process's peak resident memory in MiB, since it started or since it wrote "5" to its
// /proc/self/clear_refs.
std::optional<double> PeakResidentMiB(qint64 pid);
// Processor time (user and system, all its threads) a process has used so far, in seconds.
std::optional<double> CpuSeconds(qint64 pid);
