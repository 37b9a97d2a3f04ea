// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzing the help file parser: any bytes parse or are refused with a message,
// without a crash, an error of memory or undefined behaviour, or a hang.
#include "help/helpfile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)help::parseHelpFile(bytes, QStringLiteral("QORT.hlp"));
    return 0;
}
