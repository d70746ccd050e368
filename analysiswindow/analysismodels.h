#pragma once

#include "analysis/analysisreport.h"
#include "analysis/examsetstatistics.h"
#include "analysis/staffrecords.h"
#include "analysiswindow/analysissnapshot.h"

#include <QAbstractTableModel>

#include <optional>

// The analysis window's lists as models: each holds a snapshot's rows and gives every cell a
// text to show and a value to sort by (kSortRole), so that a proxy sorts numbers as numbers.
namespace aos::analysisview {

inline constexpr int kSortRole = Qt::UserRole + 1;

class QuestionTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Bank, Text, Drawn, Facility, Deviation, Discrimination, Efficiency, Flag, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QList<QuestionRow> rows);
    const QuestionRow &row(int index) const { return m_rows[index]; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<QuestionRow> m_rows;
};

class StaffTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Name, Category, Status, LastExam, LastGrade, Due, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QList<analysis::StaffRow> rows);
    const analysis::StaffRow &row(int index) const { return m_rows[index]; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<analysis::StaffRow> m_rows;
};

// The figures as the report prints them.
using analysis::FigureLine;
using analysis::figureLines;
using analysis::figureText;
QString percentText(double share);
// The colour a greyed, not yet reliable, figure is shown in.
QColor unreliableColour();

} // namespace aos::analysisview
