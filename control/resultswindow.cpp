/*
 * Builds the dialog that shows the last exam's result log with its overall grade, and handles its
 * menu actions. showReport() keeps the counts, writes the grade label and hands the report's lines
 * to the ReportLines model behind the list view. The grade label joins resultlog::gradeLine with
 * the pass mark verdict. setPassMark() and choosePassMark() change the stored mark and then redraw
 * the label through showGrade(), the only place that sets its text. The archive and analysis
 * windows open without blocking and delete themselves when closed.
 */
#include "control/resultswindow.h"

#include "analysiswindow/analysiswindow.h"
#include "archivewindow/archivewindow.h"
#include "exam/passmark.h"
#include "exam/reportlines.h"
#include "exam/resultlog.h"
#include "platform/apperror.h"
#include "platform/interaction.h"
#include "widgets/formkit.h"
#include "widgets/statuspanels.h"
#include "widgets/windowparts.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace aos {

using form::named;

ResultsWindow::ResultsWindow(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("TForm6"));
    setWindowTitle(QStringLiteral("       Результаты..."));
    form::setBackground(this, QColor(155, 154, 140));

    headingLabel = controlparts::heading(this, QLatin1StringView("Label1"), QStringLiteral("Результаты"));
    m_lines = new ReportLines(QStringLiteral("                           Результаты проверки знаний..."), this);
    reportView = named(new QListView(this), QLatin1StringView("Memo1"));
    // Set before the view has lines: with them, it would measure one in its font.
    reportView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    reportView->setModel(m_lines);
    reportView->setUniformItemSizes(true); // only the lines in view are laid out
    reportView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    reportView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    reportView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reportView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reportView->setFont(form::font(QStringLiteral("Courier New"), 14));
    // The model gets the font only after the view has its own 14-point Courier New, so both work
    // with the same font.
    m_lines->setFont(reportView->font());
    // Lines are shown whole: the rows are as wide as the longest (see showReport()), and the
    // horizontal scroll bar reaches their ends.
    reportView->setTextElideMode(Qt::ElideNone);

    gradeLabel = named(new QLabel(this), QLatin1StringView("gradeLabel"));
    gradeLabel->setFont(form::font(QStringLiteral("Arial"), 16, form::Bold));
    form::setTextColour(gradeLabel, QColor(128, 0, 0));
    // Wrapping lets a long grade with its verdict break onto a second line instead of widening the
    // window.
    gradeLabel->setWordWrap(true);

    const QFont noteFont = form::font(QStringLiteral("Arial"), 14, form::Bold);
    resultsNoteLabel = named(new QLabel(QStringLiteral("Результаты контроля знаний записываются"), this),
                             QLatin1StringView("Label2"));
    fileNoteLabel = named(new QLabel(QStringLiteral("в файл"), this), QLatin1StringView("Label3"));
    logFileNameLabel = named(new QLabel(QStringLiteral("result.txt"), this), QLatin1StringView("Label4"));
    for (QLabel *label : {resultsNoteLabel, fileNoteLabel, logFileNameLabel})
        label->setFont(noteFont);

    closeButton = controlparts::button(this, QLatin1StringView("BitBtn1"), QStringLiteral("ЗАКРЫТЬ"), {}, u"close");
    connect(closeButton, &QPushButton::clicked, this, reporting(this, &QDialog::close));

    statusPanels = named(new StatusPanels(this), QLatin1StringView("StatusBar1"));
    statusPanels->addPanel(150);
    statusPanels->addPanel(330, Qt::AlignLeft, QStringLiteral("Результаты последнего экзамена"));
    statusPanels->addPanel(150);

    archiveAction = form::menuAction(this, QStringLiteral("Архив &экзаменов..."), QLatin1StringView("archiveAction"));
    archiveAction->setShortcut(QKeySequence(Qt::Key_F3));
    // The lambda discards the returned window. openAnalysis() gets no argument here, so the
    // analysis opens over this window.
    connect(archiveAction, &QAction::triggered, this, reporting([this] { openArchive(); }));
    analysisAction = form::menuAction(this, QStringLiteral("&Анализ..."), QLatin1StringView("analysisAction"));
    connect(analysisAction, &QAction::triggered, this, reporting([this] { openAnalysis(); }));
    passMarkAction = form::menuAction(this, QStringLiteral("&Проходной балл..."), QLatin1StringView("passMarkAction"));
    connect(passMarkAction, &QAction::triggered, this, reporting(this, &ResultsWindow::choosePassMark));

    auto *layout = new QVBoxLayout(this);
    // The menus are filled by this callback, so the three actions must already exist when it runs;
    // the layout calls below do not depend on it.
    form::addMenuBarWhenPolished(this, layout, QLatin1StringView("menuBar"), [this](QMenuBar *bar) {
        QMenu *archiveMenu = named(bar->addMenu(QStringLiteral("&Архив")), QLatin1StringView("archiveMenu"));
        archiveMenu->addAction(archiveAction);
        archiveMenu->addAction(analysisAction);
        QMenu *gradeMenu = named(bar->addMenu(QStringLiteral("&Оценка")), QLatin1StringView("gradeMenu"));
        gradeMenu->addAction(passMarkAction);
    });
    layout->addWidget(headingLabel);
    layout->addWidget(reportView, 1);
    layout->addWidget(gradeLabel);
    auto *lower = new QHBoxLayout;
    auto *notes = new QVBoxLayout;
    notes->addWidget(resultsNoteLabel);
    auto *fileLine = new QHBoxLayout;
    fileLine->addWidget(fileNoteLabel);
    fileLine->addWidget(logFileNameLabel);
    fileLine->addStretch();
    notes->addLayout(fileLine);
    lower->addLayout(notes);
    lower->addStretch();
    lower->addWidget(closeButton);
    layout->addLayout(lower);
    layout->addWidget(statusPanels);
    resize(640, 520);
}

void ResultsWindow::showReport(resultlog::Report report)
{
    // The counts are copied first because showGrade() reads m_counts. The report is moved into the
    // model only afterwards.
    m_counts = report.counts;
    showGrade();
    m_lines->showReport(std::move(report));
}

// The grade alone says little to a newcomer: the right answers beside it tell what it counts,
// and the pass mark, once set, whether the exam was passed.
void ResultsWindow::showGrade()
{
    std::optional<passmark::Hundredths> mark;
    // If reading the pass mark throws, the assignment never happens and mark stays empty. The
    // grade is then still shown, only without a verdict.
    runReportingErrors([&] { mark = passmark::read(); });
    // gradeLine starts with a blank, which trimmed() removes. For example, 2 right of 3 answers
    // gives (2000 + 3) / 6 = 333 hundredths, so the label reads "Общая оценка 3.33".
    QString text = resultlog::gradeLine(m_counts).trimmed();
    // An empty verdict adds nothing, not even the colon.
    if (const QString verdict = passmark::verdict(m_counts, mark); !verdict.isEmpty())
        text += u": " + verdict;
    gradeLabel->setText(text);
}

void ResultsWindow::setPassMark(std::optional<int> hundredths)
{
    // If writing throws, showGrade() is skipped and the label keeps its previous verdict.
    passmark::write(hundredths);
    showGrade();
}

void ResultsWindow::choosePassMark()
{
    std::optional<passmark::Hundredths> current;
    // The dialog is prefilled with the stored mark. A failed read leaves the field empty.
    runReportingErrors([&] { current = passmark::read(); });
    bool accepted = false;
    const QString text = QInputDialog::getText(
        this, QStringLiteral("Проходной балл"),
        QStringLiteral("Наименьшая общая оценка, с которой экзамен сдан\n(больше 0 и не больше 5, например 3.5).\n"
                       "Пустое поле — без проходного балла."),
        QLineEdit::Normal, current ? passmark::format(*current) : QString(), &accepted);
    // Cancelling the dialog changes nothing.
    if (!accepted)
        return;
    // A blank entry removes the pass mark rather than being rejected.
    if (text.trimmed().isEmpty()) {
        setPassMark(std::nullopt);
        return;
    }
    const std::optional<passmark::Hundredths> mark = passmark::parse(text);
    // Text that does not parse throws before anything is written, so the stored mark stays as it
    // was.
    if (!mark)
        throw AppError(QStringLiteral("Проходной балл «%1» не годится: нужно число больше 0 и не больше 5, "
                                      "например 3.5")
                           .arg(text.trimmed()));
    setPassMark(mark);
}

ArchiveWindow *ResultsWindow::openArchive()
{
    auto *archive = new ArchiveWindow(this);
    // The window frees itself when closed. The returned pointer is the only one kept, and it is
    // not valid after that.
    archive->setAttribute(Qt::WA_DeleteOnClose);
    // The analysis requested from the archive opens over the archive window, not over this one.
    connect(archive, &ArchiveWindow::analysisRequested, this, reporting([this, archive] { openAnalysis(archive); }));
    archive->show();
    archive->raise();
    return archive;
}

AnalysisWindow *ResultsWindow::openAnalysis(QWidget *over)
{
    // With the archive as its parent, the analysis window is deleted along with the archive when
    // the archive closes.
    auto *analysis = new AnalysisWindow(over ? over : this);
    analysis->setAttribute(Qt::WA_DeleteOnClose);
    analysis->show();
    analysis->raise();
    return analysis;
}

QStringList ResultsWindow::shownLines() const
{
    QStringList lines;
    // Each row is read through the model's display data, so the result is what ReportLines shows,
    // not the report's raw lines.
    for (int row = 0; row < m_lines->rowCount(); ++row)
        lines.append(m_lines->index(row).data().toString());
    return lines;
}

} // namespace aos
