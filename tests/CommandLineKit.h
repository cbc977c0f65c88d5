#pragma once

#include "CommandLine.h"

#include <QBuffer>
#include <QString>
#include <QStringList>

// What one run of the command line gave: its exit status, standard output and standard error.
struct CliRun {
    int Status = -1;
    QString Out;
    QString Err;
};

// Runs the command line in-process, started in dir.
inline CliRun RunCommandLineIn(const QString& dir, const QStringList& args)
{
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    CliRun run;
    run.Status = RunCommandLine(args, dir, out, err);
    run.Out = QString::fromUtf8(out.data());
    run.Err = QString::fromUtf8(err.data());
    return run;
}
