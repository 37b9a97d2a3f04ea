// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A mark of the five-point school scale, as both programs give it; 5 is the
// best, and no check gives less than 2.
#include <QString>

namespace core {

enum class Grade { Two = 2, Three = 3, Four = 4, Five = 5 };

inline int gradeNumber(Grade grade)
{
    return int(grade);
}

// The mark as its digit: "5", "4", "3" or "2".
inline QString gradeDigit(Grade grade)
{
    return QString::number(gradeNumber(grade));
}

} // namespace core
