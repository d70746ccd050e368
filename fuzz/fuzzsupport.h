#pragma once

#include "platform/apperror.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares: a Qt application for the code that needs one (fonts, text
// layout), and a scratch file for the readers that open files by name.
namespace aos::fuzz {

// Makes the application object once; call from LLVMFuzzerInitialize.
void initialise(int *argc, char ***argv);

// Writes the input to this process's scratch file in /dev/shm (or the temporary folder)
// under `name`, and returns its path.
QString scratchFile(const uint8_t *data, size_t size, const QString &name);

// Runs `read`; the system's own failure for a damaged file (AppError) is an expected outcome,
// anything else reaches the fuzzer.
template<typename Read>
void readExpectingFailures(Read &&read)
{
    try {
        read();
    } catch (const AppError &) {
    }
}

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace aos::fuzz

// Each target defines only LLVMFuzzerTestOneInput; this one sets the application up.
#define AOS_FUZZ_INITIALISE                                                                                            \
    extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)                                                       \
    {                                                                                                                  \
        aos::fuzz::initialise(argc, argv);                                                                             \
        return 0;                                                                                                      \
    }
