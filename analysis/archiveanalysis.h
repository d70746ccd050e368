#pragma once

#include "analysis/examsetstatistics.h"
#include "analysis/questionstatistics.h"
#include "analysis/staffrecords.h"
#include "analysis/staffsettings.h"

#include <QDate>

namespace aos::analysis {

// Everything the analysis shows for one filter, read in one go on the computing thread.
struct Analysis
{
    QuestionStatistics questions;
    ExamSetFigures exams;
    QList<StaffRow> staff;
    QList<StaffSettings> settings;
    bool stopped = false;
};

// Progress runs over the three parts in turn. Throws AppError when the archive cannot be read.
Analysis analyse(const archive::ArchiveLocation &location, const archive::ExamFilter &filter, const QDate &today,
                 std::stop_token stop = {}, const Progress &progress = {});

} // namespace aos::analysis
