#pragma once

#include "analysis/staffrecords.h"

#include <QDialog>

class QLabel;
class QTableWidget;
class QChartView;

namespace aos::analysisview {

// An employee's card: every exam with its grade, the share of right answers by topic, when
// each category's next check is due, and the grades over time as a chart.
class StaffCard : public QDialog
{
    Q_OBJECT

public:
    // `row` is the overview's row; the card reads the rest from the archive. Throws AppError.
    StaffCard(const archive::ArchiveLocation &location, const analysis::StaffRow &row, QWidget *parent = nullptr);

    QLabel *nameLabel;
    QTableWidget *examTable;
    QTableWidget *topicTable;
    QLabel *dueLabel;
    QChartView *gradeChart;
};

} // namespace aos::analysisview
