/*
 * Builds archive records of a described exercise's attempts from the engine's state. modeChosen()
 * opens a record with the mode's identity. beforeCheck() appends one check per stage that the
 * check reaches and re-summarises. finish() hands the record over and clears it. A record with no
 * checks is dropped, so a mode that is chosen and left without any check leaves nothing in the
 * archive.
 */
#include "simulator/attemptrecorder.h"

namespace aos {
namespace {

// What the stage asks, as its instruction line shows it; the protocol numbers the stages.
QString stageTitle(const exercise::Stage &stage, int number)
{
    // For example, an instruction of "  Open V1 " gives "Open V1". With no instruction and a blank
    // title, stage 3 gives "Этап № 3".
    if (stage.instruction && !stage.instruction->trimmed().isEmpty())
        return stage.instruction->trimmed();
    if (stage.title && !stage.title->trimmed().isEmpty())
        return stage.title->trimmed();
    return QStringLiteral("Этап № %1").arg(number);
}

} // namespace

AttemptRecorder::AttemptRecorder(const exercise::ExerciseEngine &engine, QString exerciseFile, QString trainee,
                                 bool graded)
    : m_engine(engine)
    , m_exerciseFile(std::move(exerciseFile))
    , m_trainee(std::move(trainee))
    , m_graded(graded)
{
}

void AttemptRecorder::beforeCheck()
{
    const exercise::Mode *mode = m_engine.mode();
    if (!mode || !m_attempt)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    // The check goes on from the stage reached through every stage that passes.
    for (int index = m_engine.stage(); index < mode->stages.size(); ++index) {
        const exercise::Stage &stage = mode->stages[index];
        archive::AttemptCheck check{index + 1, stageTitle(stage, index + 1), m_engine.holds(stage.passWhen), {}, now};
        if (!check.passed) {
            // The first failure whose condition holds supplies the text. If none holds, or its
            // text is blank, the generic message is used.
            const auto failure = std::find_if(
                stage.failures.begin(), stage.failures.end(),
                [this](const exercise::ConditionalText &text) { return m_engine.holds(text.when); });
            check.errors << (failure != stage.failures.end() && !failure->text.trimmed().isEmpty()
                                 ? failure->text.trimmed()
                                 : QStringLiteral("Условия этапа не выполнены"));
        }
        m_attempt->checks.append(check);
        if (!check.passed)
            break;
    }
    archive::summarise(*m_attempt);
}

std::optional<archive::AttemptRecord> AttemptRecorder::modeChosen()
{
    // The previous attempt ends before the new one opens. Without a mode, m_attempt stays empty,
    // so beforeCheck() ignores later checks.
    std::optional<archive::AttemptRecord> ended = finish();
    const exercise::Mode *mode = m_engine.mode();
    if (!mode)
        return ended;
    archive::AttemptRecord attempt;
    archive::AttemptSummary &summary = attempt.summary;
    summary.uid = QUuid::createUuid();
    summary.trainee = m_trainee;
    summary.exercise = m_exerciseFile;
    summary.exerciseTitle = m_engine.description().title;
    summary.mode = mode->menuText;
    summary.graded = m_graded;
    summary.startedAt = QDateTime::currentDateTime();
    summary.stages = int(mode->stages.size());
    m_attempt = std::move(attempt);
    return ended;
}

std::optional<archive::AttemptRecord> AttemptRecorder::finish()
{
    // Clearing the attempt makes a second call return nothing, which is what prevents duplicates
    // when reset and closing both call finish().
    std::optional<archive::AttemptRecord> ended = std::exchange(m_attempt, std::nullopt);
    if (!ended || ended->checks.isEmpty())
        return std::nullopt;
    archive::summarise(*ended);
    return ended;
}

} // namespace aos
