/*
 * Turns the signals of a described exercise window into archive writes. Each handler passes the
 * attempt the recorder has just ended, if any, to keep(). keep() stores the attempt and, in a
 * test, reads the stored record back, prints it as a PDF protocol and tells the trainee the
 * result. The connections use this object as their context, and the window is its parent, so they
 * end with the window. If the archive write fails, keep() shows an error and stops, so no protocol
 * is made for an attempt the archive does not hold.
 */
#include "simulator/attemptarchiving.h"

#include "archive/archivelocation.h"
#include "archive/attemptarchiving.h"
#include "archive/attemptprotocol.h"
#include "archive/examstore.h"
#include "archive/protocol.h"
#include "platform/apperror.h"
#include "platform/interaction.h"
#include "platform/safefile.h"
#include "simulator/describedexercisewindow.h"

#include <QDir>
#include <QTextDocument>

namespace aos {
namespace {

const QString kProtocolFolder = QStringLiteral("Протоколы");

// simplified() folds runs of whitespace, including any in the trainee's name, to single spaces and
// trims the ends. The loop then drops characters that Windows forbids in file names, so a trainee
// "A/B" gives "AB" in the name.
QString protocolFileName(const archive::AttemptSummary &attempt)
{
    QString name = QStringLiteral("Протокол У-%1 %2 %3.pdf")
                       .arg(attempt.id)
                       .arg(attempt.trainee, attempt.startedAt.toString(QStringLiteral("yyyy-MM-dd")))
                       .simplified();
    for (const QChar bad : u"/\\:*?\"<>|")
        name.remove(bad);
    // The path is relative to the working directory at the time of the call, not at start-up.
    return QDir::current().filePath(kProtocolFolder + u'/' + name);
}

} // namespace

AttemptArchiving::AttemptArchiving(DescribedExerciseWindow *window, const QString &exerciseFile, const QString &trainee,
                                   bool graded)
    : QObject(window)
    , m_recorder(window->engine(), exerciseFile, trainee, graded)
    , m_graded(graded)
{
    // The window emits modeChosen only after the engine has taken the new mode, which is the order
    // AttemptRecorder::modeChosen() needs.
    connect(window, &DescribedExerciseWindow::modeChosen, this, reporting([this] { keep(m_recorder.modeChosen()); }));
    // This runs before the engine checks, so the recorder reads the stage results from the state
    // the check itself sees.
    connect(window, &DescribedExerciseWindow::aboutToCheck, this, reporting([this] { m_recorder.beforeCheck(); }));
    connect(window, &DescribedExerciseWindow::checked, this, reporting([this] { afterCheck(); }));
    // If a reset is followed by closing the window, only one record is archived: the second
    // finish() finds no attempt under way and returns nothing.
    connect(window, &DescribedExerciseWindow::wasReset, this, reporting([this] { keep(m_recorder.finish()); }));
    connect(window, &DescribedExerciseWindow::closing, this, reporting([this] { keep(m_recorder.finish()); }));
}

// A test ends with its last stage: the grade is known and the protocol can be signed.
void AttemptArchiving::afterCheck()
{
    const archive::AttemptRecord *current = m_recorder.current();
    // A practice attempt stays open after a passing check. It ends only with another mode, a reset
    // or the window closing.
    if (m_graded && current && current->summary.completed())
        keep(m_recorder.finish());
}

void AttemptArchiving::keep(std::optional<archive::AttemptRecord> attempt)
{
    if (!attempt)
        return;
    try {
        // The id the archive assigns is what the read-back and the protocol number use.
        attempt->summary.id = archive::archiveAttempt(*attempt);
    } catch (const AppError &error) {
        interaction().showError(QStringLiteral("Упражнение «%1» (%2) не записано в архив: %3")
                                    .arg(attempt->summary.exerciseTitle, attempt->summary.mode, error.text()));
        return;
    }
    if (!m_graded)
        return;
    // The archive fills in the counts and the seat: the protocol prints what it keeps.
    const std::optional<archive::AttemptRecord> kept = archive::ExamStore(archive::archiveLocation())
                                                           .readAttempt(attempt->summary.id);
    // If the stored record cannot be read back, no protocol is written and no message is shown.
    if (!kept)
        return;
    const std::unique_ptr<QTextDocument> document = archive::attemptProtocolDocument({*kept},
                                                                                     archive::organisationName());
    const QString fileName = protocolFileName(kept->summary);
    // The folder is created if it is missing. An exception from this write is not caught here and
    // goes up to the handler's caller.
    QDir().mkpath(QDir::current().filePath(kProtocolFolder));
    safefile::replace(fileName, archive::protocolPdf(*document));
    // This is set only after the file has been written.
    m_lastProtocol = fileName;
    interaction().showMessage(QStringLiteral("Проверка окончена. Этапов с первой проверки: %1 из %2, ошибок: %3.\n"
                                             "Оценка: %4\n\nПротокол № У-%5 сохранён в файл\n%6")
                                  .arg(kept->summary.passedFirstTime)
                                  .arg(kept->summary.stages)
                                  .arg(kept->summary.errors)
                                  .arg(kept->summary.grade)
                                  .arg(kept->summary.id)
                                  .arg(QDir::toNativeSeparators(fileName)));
}

} // namespace aos
