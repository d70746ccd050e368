#pragma once

#include "archive/attemptrecord.h"
#include "exercise/exerciseengine.h"

#include <optional>

namespace aos {

// Follows one run of a described exercise for the archive. An attempt is the work in one
// mode: it begins when the mode is chosen and ends when another is chosen, the exercise
// starts over or the window closes. Each "КОНТРОЛЬ" adds a check for every stage it reaches:
// those that pass, and the one that stops it with the failure text the exercise shows.
class AttemptRecorder
{
public:
    // `engine` must outlive the recorder; `exerciseFile` names the exercise in the archive.
    AttemptRecorder(const exercise::ExerciseEngine &engine, QString exerciseFile, QString trainee, bool graded);

    // Call just before the engine checks: the stages' results are read from the state the
    // check sees.
    void beforeCheck();
    // Call once the engine has taken the mode. Returns the attempt the mode before ended, if
    // anything was checked in it.
    std::optional<archive::AttemptRecord> modeChosen();
    // Ends the attempt under way. Returns it, if anything was checked in it.
    std::optional<archive::AttemptRecord> finish();

    // The attempt under way; null before a mode is chosen.
    const archive::AttemptRecord *current() const { return m_attempt ? &*m_attempt : nullptr; }

private:
    const exercise::ExerciseEngine &m_engine;
    QString m_exerciseFile;
    QString m_trainee;
    bool m_graded;
    std::optional<archive::AttemptRecord> m_attempt;
};

} // namespace aos
