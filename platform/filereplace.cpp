#include "platform/filereplace.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <utility>
#include <fcntl.h>
#include <unistd.h>

namespace aos {
namespace {

RenameFunction s_rename = &std::rename;

} // namespace

RenameFunction setRenameFunction(RenameFunction rename)
{
    return std::exchange(s_rename, rename ? rename : &std::rename);
}

bool replaceFile(const QString &temporary, const QString &target)
{
    // rename() replaces an existing target atomically, where QFile::rename() refuses to.
    if (s_rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0)
        return false;

    // Make the new directory entry itself survive a power cut.
    const int directory = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return true;
}

} // namespace aos
