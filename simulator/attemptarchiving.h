#pragma once

#include "simulator/attemptrecorder.h"

#include <QObject>

namespace aos {

class DescribedExerciseWindow;

// Keeps in the archive what a trainee does in a described exercise window: each attempt (the
// work in one mode) goes to the archive when it ends: another mode, "Повторить ?", the window
// closed, or, in a test, its last stage passed. A test's attempt is graded, and its protocol
// is saved as PDF in the folder "Протоколы" of the working directory. A write that fails is
// put to the user at once, with what was lost.
class AttemptArchiving : public QObject
{
    Q_OBJECT

public:
    // Follows `window` for as long as it lives; made its child.
    AttemptArchiving(DescribedExerciseWindow *window, const QString &exerciseFile, const QString &trainee, bool graded);

    bool graded() const { return m_graded; }
    // The protocol file of the last test saved; empty when none was.
    const QString &lastProtocolFile() const { return m_lastProtocol; }

private:
    void keep(std::optional<archive::AttemptRecord> attempt);
    void afterCheck();

    AttemptRecorder m_recorder;
    bool m_graded;
    QString m_lastProtocol;
};

} // namespace aos
