#pragma once

#include "BirthData.h"
#include "ChartState.h"
#include "Coincidences.h"
#include "DateFields.h"
#include "KritPointFilter.h"
#include "UpcomingCommand.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

// The work the program does without a window: kelvora points|values|chart|coincidences|upcoming ...
enum class TCliCommand { Help, Version, Points, Values, Chart, Coincidences, Upcoming };
enum class TCliFormat { Text, Csv, Ics };

// The chart's size when none is asked for; its bounds are the picture export's.
constexpr QSize CliDefaultChartSize{1200, 800};

// One command line, checked: every value within the bounds the dialogs accept.
struct TCliRequest {
    TCliCommand Command = TCliCommand::Help;
    QString WorkDir;  // empty: the directory the program was started in
    TDateDan Birth;
    TBirthTexts BirthTyped;  // the birth fields as typed, for the chart's title
    QString Name;            // the person's name in the chart's title
    int Pol = 0;             // 0 men, 1 women
    TDateDan From;           // at 00:00
    TDateDan To;             // at 00:00, not covered
    bool Notes = false;
    TCliFormat Format = TCliFormat::Text;
    TDateDan At;
    TDateDan Date;                // the current date, at 00:00
    std::optional<bool> AtStart;  // the current date at the chart's start; none: as kelvora.ini says
    QSize Size = CliDefaultChartSize;
    std::optional<int> Scale;  // pixels per day; none: as kelvora.ini says
    QString Output;
    TCoincidenceRule Rule;  // coincidences: the window in hours, the lines at least; the lines' count is checked
                            // against the chart when it runs
    QString LinesTyped;     // --lines as typed, for that check's message
    TKindSet Kinds = AllKinds;
    bool Bands = false;  // chart: the coincidences of Rule and Kinds marked with bands (--coincidences)
    // --person, in order: the persons taken from the book instead of --birth and --sex, the first one shown.
    QStringList PersonNames;
    TCompareAxis Axis = TCompareAxis::ByDate;       // several persons: --by
    TCompareLayout Layout = TCompareLayout::Bands;  // chart of several persons: --layout
    int AlarmMinutes = 0;                           // points and upcoming as ics: --alarm
    TUpcomingRequest Upcoming;                      // upcoming: --days, --notify, --at and the format
};

// A parsed command line, or the message that tells what is wrong with it.
struct TCliParse {
    std::optional<TCliRequest> Request;
    QString Error;
};

// The arguments after the program's name, as the command line reads them.
QStringList CommandLineArgs(int argc, char** argv);

// Whether these arguments (without the program's name) are for the command line rather than the window:
// any first argument but an option of the window (--person, --desktop, --workdir, Qt's own), so that a
// misspelt command is told as an error and opens no window.
bool IsCommandLine(const QStringList& args);

// The window's --workdir DIR (or --workdir=DIR) among the arguments after the program's name: the directory it
// works in (empty when the option came without one); none when not given.
std::optional<QString> WindowWorkDir(const QStringList& args);

// The accepted form of --lines, which the run checks against the chart's lines.
QString CoincidenceLinesForm();

// Reads the arguments after the program's name. A bad one gives a message naming it and its accepted form.
TCliParse ParseCommandLine(const QStringList& args);

// What --help prints.
QString CommandLineUsage();

// What --version prints: the program's name and version, one line.
QString CommandLineVersion();

// Exit statuses.
constexpr int CliOk = 0;
constexpr int CliFailed = 1;
constexpr int CliBadArguments = 2;

// Runs a request against its working directory (relative to currentDir), which it only reads: the output goes
// to out (or to the --output file), messages to err. Returns the exit status.
int RunCommandLine(const TCliRequest& request, const QString& currentDir, QIODevice& out, QIODevice& err);

// Parses and runs, as the program does: the exit status.
int RunCommandLine(const QStringList& args, const QString& currentDir, QIODevice& out, QIODevice& err);

// The whole process for a command line: a window-less application on the offscreen platform, standard output
// and error, the exit status.
int CommandLineMain(int argc, char** argv);
