#pragma once

#include <QString>
#include <QStringView>

namespace aos::programinfo {

// The project's one version number, as CMake's project() gives it.
QString version();

// What `--version` prints: "aos-check 1.0".
QString versionLine(QStringView program);

// The closing lines of every program's `--help`: the working directory (absolute) and where
// the exam archive of that directory is kept.
QString whereText(const QString &workingDirectory);

} // namespace aos::programinfo
