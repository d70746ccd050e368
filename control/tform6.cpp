/*
 * Builds the results window around a read-only list view. The view's model, a ReportLines, holds
 * the lines: showReport hands a result log report to that model, and shownLines reads the rows
 * back from the same model. The window only displays the report, and its close button closes it.
 */
#include "control/tform6.h"

#include "app/formkit.h"
#include "app/statuspanels.h"
#include "control/reportlines.h"
#include "control/resultlog.h"
#include "control/windowparts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

using aos::form::named;

TForm6::TForm6(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TForm6"));
    setWindowTitle(QStringLiteral("       Результаты..."));
    aos::form::setBackground(this, QColor(155, 154, 140));

    Label1 = aos::controlparts::heading(this, QLatin1StringView("Label1"), QStringLiteral("Результаты"));
    // The model gets the heading line and is owned by the dialog; Memo1 displays it, so every line
    // shown comes from this model.
    m_lines = new aos::ReportLines(QStringLiteral("                           Результаты проверки знаний..."), this);
    Memo1 = named(new QListView(this), QLatin1StringView("Memo1"));
    Memo1->setModel(m_lines);
    Memo1->setUniformItemSizes(true); // only the lines in view are laid out
    Memo1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Without edit triggers the box stays read-only, while extended selection still lets several
    // lines be selected.
    Memo1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFont(aos::form::font(QStringLiteral("Courier New"), 14));

    const QFont noteFont = aos::form::font(QStringLiteral("Arial"), 14, aos::form::Bold);
    Label2 = named(new QLabel(QStringLiteral("Результаты контроля знаний записываются"), this), QLatin1StringView("Label2"));
    Label3 = named(new QLabel(QStringLiteral("в файл"), this), QLatin1StringView("Label3"));
    // The file name here is only text; this window neither reads nor writes the file.
    Label4 = named(new QLabel(QStringLiteral("result.txt"), this), QLatin1StringView("Label4"));
    for (QLabel *label : {Label2, Label3, Label4})
        label->setFont(noteFont);

    BitBtn1 = aos::controlparts::button(this, QLatin1StringView("BitBtn1"), QStringLiteral("ЗАКРЫТЬ"), {}, u"close");
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);

    StatusBar1 = named(new aos::StatusPanels(this), QLatin1StringView("StatusBar1"));
    StatusBar1->addPanel(150);
    StatusBar1->addPanel(330, Qt::AlignLeft, QStringLiteral("Результаты последнего экзамена"));
    StatusBar1->addPanel(150);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Memo1, 1);
    auto *lower = new QHBoxLayout;
    auto *notes = new QVBoxLayout;
    notes->addWidget(Label2);
    auto *fileLine = new QHBoxLayout;
    fileLine->addWidget(Label3);
    fileLine->addWidget(Label4);
    fileLine->addStretch();
    notes->addLayout(fileLine);
    lower->addLayout(notes);
    lower->addStretch();
    lower->addWidget(BitBtn1);
    layout->addLayout(lower);
    layout->addWidget(StatusBar1);
    resize(640, 520);
}

void TForm6::showReport(aos::resultlog::Report report)
{
    // The report is moved on into the model instead of being copied once more.
    m_lines->showReport(std::move(report));
}

QStringList TForm6::shownLines() const
{
    QStringList lines;
    // Reads each row's display text through the model in row order, so the list matches what Memo1
    // shows.
    for (int row = 0; row < m_lines->rowCount(); ++row)
        lines.append(m_lines->index(row).data().toString());
    return lines;
}
